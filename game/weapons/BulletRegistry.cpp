/*
 * Stores the match's bullets and drones, and finds a free bullet without looking at each one in
 * flight. AddBullet gives a bullet its slot, the index in bulletsInOrder, and links it to the
 * shared marks. FirstFreeBullet visits marked slots only, NoteFired clears the slot of a fired
 * bullet, and the bullet marks it again when disabled. A mark is just a hint, so activity is
 * checked before a record is handed out.
 */
#include "game/weapons/BulletRegistry.h"

#include "game/devtools/DebugCanvas.h"
#include "game/weapons/BulletLogic.h"
#include "game/weapons/BulletMovement.h"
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
    // Elements of an unordered_map keep their address when it rehashes, so this list and the links
    // below can hold pointers to them.
    bulletsInOrder.push_back(&it->second);
    if (BulletLogic* logic = it->second.bulletLogic) {
        logic->registered.registry = this;
        logic->registered.key = &it->first;
        logic->registered.record = &it->second;
    }
    if (BulletMovement* flight = it->second.bulletMovement) {
        flight->freeSlot.slots = freeSlots_.slots;
        flight->freeSlot.slot = static_cast<int>(bulletsInOrder.size()) - 1;
    }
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

BulletInfo* BulletRegistry::FirstFreeBullet(int& slot) {
    FreeBulletSlots& marks = *freeSlots_.slots;
    const int count = static_cast<int>(bulletsInOrder.size());
    // Bullets registered since the last search get their slots here, marked, so this search looks
    // at them as well.
    marks.Track(count);
    for (int i = marks.NextMarked(0); i >= 0 && i < count; i = marks.NextMarked(i + 1)) {
        BulletInfo* candidate = bulletsInOrder[static_cast<std::size_t>(i)];
        // These records are passed over with their marks left in place, so later searches meet
        // them again.
        if (candidate->isMultiplayerBullet || !candidate->gameObject) continue;
        if (!candidate->gameObject->activeInHierarchy()) {
            slot = i;
            return candidate;
        }
        // With slots 3 and 7 marked and bullet 3 in flight, slot 3 is cleared and 7 is tried next.
        // Clearing is allowed only if the bullet will mark the slot again; otherwise it would be
        // lost to the search for good.
        if (Reports(i)) marks.Clear(i);
    }
    slot = -1;
    return nullptr;
}

void BulletRegistry::NoteFired(int slot) {
    // A slot of -1 or one past the list is refused by Reports.
    if (Reports(slot)) freeSlots_.slots->Clear(slot);
}

bool BulletRegistry::Reports(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(bulletsInOrder.size())) return false;
    const BulletInfo& bullet = *bulletsInOrder[static_cast<std::size_t>(slot)];
    // A live bullet marks its slot as it stops being live; one not live, or listed twice or by
    // another registry, would not, so its slot stays marked and is checked each time.
    const BulletMovement* flight = bullet.bulletMovement;
    return flight && flight->freeSlot.live && flight->freeSlot.slot == slot &&
           flight->freeSlot.slots == freeSlots_.slots && bullet.gameObject &&
           &flight->gameObject() == bullet.gameObject && bullet.gameObject->activeInHierarchy();
}

bool BulletRegistry::IsConsistent() const {
    std::unordered_set<const BulletInfo*> listed(bulletsInOrder.begin(), bulletsInOrder.end());
    // The set drops duplicates, so a smaller set means a record is listed twice. With the sizes
    // equal, finding each map record in the set proves that the list holds nothing else.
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
        // The number must reach the key's last character: "0100" finds the bullet with ID 100,
        // while "100x" counts as a miss.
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
