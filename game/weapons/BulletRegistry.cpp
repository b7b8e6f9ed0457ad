#include "game/weapons/BulletRegistry.h"

#include "game/devtools/DebugCanvas.h"
#include "game/weapons/MobMovement.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

#include <charconv>
#include <unordered_set>

namespace polytank {

int BulletRegistry::GetNextBulletID() {
    std::lock_guard<std::mutex> guard(lockOBJ.mutex);
    return ++bullet_mob_counter;
}

int BulletRegistry::GetNextMultiplayerBulletID() {
    return ++bullet_mob_counter_multi;
}

void BulletRegistry::AddBullet(const std::string& key, const BulletInfo& value) {
    if (bulletsInRoom.count(key)) return;
    auto [it, inserted] = bulletsInRoom.emplace(key, value);
    bulletsInOrder.push_back(&it->second);
    {
        std::lock_guard<std::mutex> guard(bulletsAndMobsLock.mutex);
        bulletsAndMobsInRoom.emplace(key, value.gameObject);
    }
    POLY_VALIDATE(IsConsistent(), "the bullet registry's maps disagree");
}

void BulletRegistry::AddMob(const std::string& key, const MobInfo& value) {
    if (mobsInRoom.count(key)) return;
    auto [it, inserted] = mobsInRoom.emplace(key, value);
    // The drone steers by the registry's copy of its record.
    if (it->second.mobMovement) it->second.mobMovement->mob = &it->second;
    if (bulletsAndMobsInRoom.count(key)) return;
    std::lock_guard<std::mutex> guard(bulletsAndMobsLock.mutex);
    bulletsAndMobsInRoom.emplace(key, value.gameObject);
}

bool BulletRegistry::IsConsistent() const {
    std::unordered_set<const BulletInfo*> listed(bulletsInOrder.begin(), bulletsInOrder.end());
    if (listed.size() != bulletsInOrder.size() || listed.size() != bulletsInRoom.size()) return false;
    for (const auto& [key, info] : bulletsInRoom)
        if (!listed.count(&info) || !bulletsAndMobsInRoom.count(key)) return false;
    for (const auto& [key, info] : mobsInRoom)
        if (!bulletsAndMobsInRoom.count(key)) return false;
    return true;
}

void BulletRegistry::DisableBullet(const std::string& key) {
    const std::string* found = &key;
    if (!bulletsAndMobsInRoom.count(key)) {
        int id = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        if (ec == std::errc() && end == key.data() + key.size()) {
            for (const auto& [name, info] : bulletsInRoom)
                if (info.ID == id) {
                    found = &name;
                    break;
                }
        }
    }
    auto it = bulletsAndMobsInRoom.find(*found);
    if (it == bulletsAndMobsInRoom.end()) {
        DebugCanvas::Log("GameController DisableBullet does not contail key");
        return;
    }
    if (it->second) it->second->SetActive(false);
}

} // namespace polytank
