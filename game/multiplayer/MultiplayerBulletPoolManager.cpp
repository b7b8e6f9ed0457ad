/*
 * Supplies bullet objects for shots identified by number and reuses them instead of building one
 * per shot. Awake stocks the pool with switched-off bullets; Trigger then takes the bullet already
 * carrying the ID, else a free one, else asks MakeBullet for another. All of them live in the
 * GameController's registry, shared with single-player bullets, so the reuse and freeing loops
 * check isMultiplayerBullet first. Being free (ID -1) and being switched off are separate states:
 * ResetWithID changes the first, ResetEverything the second.
 */
#include "game/multiplayer/MultiplayerBulletPoolManager.h"

#include "game/match/GameController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <charconv>

namespace polytank {

void MultiplayerBulletPoolManager::Awake() {
    // Stops at the first failure, since a missing controller or template would fail every further
    // round and log the same warning again.
    for (int i = 0; i < startNumber; ++i)
        if (!MakeBullet()) break;
}

BulletInfo* MultiplayerBulletPoolManager::MakeBullet() {
    if (!gameController || !item) {
        engine::Log::Warning("multiplayer", gameController
                                                ? "MultiplayerBulletPoolManager has no bullet template"
                                                : "MultiplayerBulletPoolManager has no GameController");
        return nullptr;
    }
    const int number = gameController->GetNextMultiplayerBulletID();
    engine::GameObject& go = scene().Instantiate(*item);
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    // to_chars writes no terminator, so the name is cut at the returned end. Sixteen characters
    // hold any 32-bit int.
    go.SetName(std::string(digits, ec == std::errc() ? end : digits));
    go.transform().SetParent(&transform(), true);
    go.SetActive(false);
    BulletInfo info(&go, -1);
    info.isMultiplayerBullet = true;
    AddToList(go.name(), info);
    // The local info dies on return, so the caller gets the registry's own entry, found again
    // under the object's name.
    auto& bullets = gameController->registry.bulletsInRoom;
    auto it = bullets.find(go.name());
    return it == bullets.end() ? nullptr : &it->second;
}

BulletInfo* MultiplayerBulletPoolManager::Trigger(const engine::Vector3& position,
                                                  const engine::Quaternion& rotation,
                                                  const engine::Vector3& scale, int ID) {
    if (!gameController) return nullptr;
    BulletInfo* chosen = nullptr;
    BulletInfo* firstFree = nullptr;
    // An exact ID match wins even when a free bullet comes earlier, so the scan goes on after
    // noting firstFree. With IDs -1, 2003 in order, Trigger for 2003 reuses the second.
    for (BulletInfo* b : gameController->registry.bulletsInOrder) {
        if (!b->isMultiplayerBullet || !b->gameObject) continue;
        if (b->ID == ID) {
            chosen = b;
            break;
        }
        if (!firstFree && b->ID == -1) firstFree = b;
    }
    if (!chosen) chosen = firstFree ? firstFree : MakeBullet();
    if (!chosen) return nullptr;
    chosen->ID = ID;
    chosen->transform->SetPositionAndRotation(position, rotation);
    chosen->transform->SetLocalScale(engine::Vector3(scale.x));
    if (chosen->shadow) chosen->shadow->SetPosition({position.x, 0.f, position.z});
    chosen->gameObject->SetActive(true);
    return chosen;
}

void MultiplayerBulletPoolManager::ResetEverything() {
    if (!gameController) return;
    for (BulletInfo* b : gameController->registry.bulletsInOrder)
        if (b->gameObject) b->gameObject->SetActive(false);
}

// Integer division drops the bullet's own number: 2003 / 1000 and 2999 / 1000 both give owner 2.
void MultiplayerBulletPoolManager::ResetWithID(int ID) {
    if (!gameController) return;
    // Only owned multiplayer bullets: a free one (-1) or a single-player bullet (IDs from 100)
    // divides to owner 0 as well, and must not be touched.
    for (BulletInfo* b : gameController->registry.bulletsInOrder)
        if (b->isMultiplayerBullet && b->ID >= 0 && b->ID / 1000 == ID) b->ID = -1;
}

void MultiplayerBulletPoolManager::AddToList(const std::string& key, const BulletInfo& bullet) {
    if (gameController) gameController->AddBullet(key, bullet);
}

void MultiplayerBulletPoolManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(item);
}

} // namespace polytank
