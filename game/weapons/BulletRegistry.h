#pragma once
// The registry of every bullet and drone in a match: one counter hands out match-wide IDs, and
// each record is found by its object's name (the ID's decimal digits). Records are registered
// once, when a pool creates them, and never removed; their addresses stay valid for the match.

#include "game/weapons/BulletInfo.h"
#include "game/weapons/MobInfo.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

/// A mutex that copies do not share (each copy gets its own).
struct RegistryLock {
    std::mutex mutex;
    RegistryLock() = default;
    RegistryLock(const RegistryLock&) {}
    RegistryLock& operator=(const RegistryLock&) { return *this; }
};

class BulletRegistry {
public:
    std::unordered_map<std::string, BulletInfo> bulletsInRoom; // every bullet by name
    std::unordered_map<std::string, MobInfo> mobsInRoom;       // every drone by name
    std::unordered_map<std::string, engine::GameObject*> bulletsAndMobsInRoom;
    /// The records of `bulletsInRoom` in registration order (the pool scans them in this order).
    std::vector<BulletInfo*> bulletsInOrder;
    int bullet_mob_counter = 99;      // last ID handed out to a bullet or drone
    int bullet_mob_counter_multi = 0; // last ID handed out to a multiplayer bullet
    RegistryLock lockOBJ;             // guards the ID counter
    RegistryLock bulletsAndMobsLock;  // guards insertions into bulletsAndMobsInRoom

    /// Next ID shared by bullets and drones (the first is 100).
    int GetNextBulletID();
    /// Next multiplayer bullet ID (the first is 1).
    int GetNextMultiplayerBulletID();
    /// Registers a bullet under `key`; a key already registered is left as it is.
    void AddBullet(const std::string& key, const BulletInfo& value);
    /// Registers a drone under `key` and points its MobMovement at the stored record; a key
    /// already registered is left as it is.
    void AddMob(const std::string& key, const MobInfo& value);
    /// Deactivates the bullet or drone registered under `key`, or the bullet whose ID `key`
    /// spells in decimal; a miss is written to the debug log and changes nothing.
    void DisableBullet(const std::string& key);

    /// True when the maps agree: `bulletsInOrder` lists each record of `bulletsInRoom` once
    /// and nothing else, and every registered bullet and drone has its key in
    /// `bulletsAndMobsInRoom` (a costly check for the validation build).
    bool IsConsistent() const;
};

} // namespace polytank
