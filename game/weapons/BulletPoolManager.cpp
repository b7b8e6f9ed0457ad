#include "game/weapons/BulletPoolManager.h"

#include "game/core/GameController.h"

namespace polytank {

void BulletPoolManager::Awake() {
    // Filled in with the bullet pool feature.
}

BulletInfo* BulletPoolManager::AddToList() {
    // Filled in with the bullet pool feature.
    return nullptr;
}

BulletInfo* BulletPoolManager::Trigger(AllReferencesManager*, const engine::Vector3&,
                                       const engine::Quaternion&, const engine::Vector3&) {
    // Filled in with the bullet pool feature.
    return nullptr;
}

void BulletPoolManager::AddToList(const std::string& key, const BulletInfo& bullet) {
    if (gameController) gameController->AddBullet(key, bullet);
}

void BulletPoolManager::ResetEverything() {
    // Filled in with the bullet pool feature.
}

} // namespace polytank
