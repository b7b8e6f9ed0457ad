#pragma once
// The registry of every bullet and drone in a match: one counter hands out match-wide IDs, and
// each record is found by its object's name (the ID's decimal digits). Records are registered
// once, when a pool creates them, and never removed; their addresses stay valid for the match.

#include "game/weapons/BulletInfo.h"
#include "game/weapons/FreeBulletSlots.h"
#include "game/weapons/MobInfo.h"

#include <memory>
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

/// The registry's marks of free bullets. A copied registry starts marks of its own: the bullets
/// it lists still report to the original, so the copy checks every one of them.
struct FreeSlotsHandle {
    std::shared_ptr<FreeBulletSlots> slots = std::make_shared<FreeBulletSlots>();
    FreeSlotsHandle() = default;
    FreeSlotsHandle(const FreeSlotsHandle&) {}
    FreeSlotsHandle& operator=(const FreeSlotsHandle&) {
        slots = std::make_shared<FreeBulletSlots>();
        return *this;
    }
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

    /// The first single-player bullet of `bulletsInOrder` whose object is not active in the
    /// hierarchy, or null; `slot` gets its index. Bullets in flight are skipped unseen.
    BulletInfo* FirstFreeBullet(int& slot);
    /// Tells the search that the bullet at `slot` has just been fired, so it is skipped until
    /// it comes out of flight.
    void NoteFired(int slot);

    /// True when the maps agree: `bulletsInOrder` lists each record of `bulletsInRoom` once
    /// and nothing else, and every registered bullet and drone has its key in
    /// `bulletsAndMobsInRoom` (a costly check for the validation build).
    bool IsConsistent() const;

private:
    /// Whether the bullet at `slot` will mark its slot when it comes out of flight.
    bool Reports(int slot) const;

    FreeSlotsHandle freeSlots_;
};

} // namespace polytank
