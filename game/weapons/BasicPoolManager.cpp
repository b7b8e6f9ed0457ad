#include "game/weapons/BasicPoolManager.h"

namespace polytank {

void BasicPoolManager::Awake() {
    // Filled in with the bullet pool feature.
}

engine::GameObject* BasicPoolManager::AddToList() {
    // Filled in with the bullet pool feature.
    return nullptr;
}

engine::GameObject* BasicPoolManager::Trigger(const engine::Vector3&, const engine::Quaternion&,
                                              const engine::Vector3&) {
    // Filled in with the bullet pool feature.
    return nullptr;
}

void BasicPoolManager::Trigger(engine::GameObject&, const engine::Vector3&, const engine::Quaternion&,
                               const engine::Vector3&) {
    // Filled in with the bullet pool feature.
}

void BasicPoolManager::ResetEverything() {
    // Filled in with the bullet pool feature.
}

} // namespace polytank
