#include "game/weapons/ShootManager.h"

#include "engine/core/CloneMap.h"
#include "game/core/AllReferencesManager.h"
#include "game/weapons/CannonInfo.h"

namespace polytank {

void ShootManager::Start() {
    // Filled in with the cannon firing feature.
}

bool ShootManager::Shoot() {
    // Filled in with the cannon firing feature.
    return false;
}

void ShootManager::CanonsAnim() {
    // Filled in with the cannon firing feature.
}

void ShootManager::SetCanons(const CannonInfo& cc) {
    // Filled in with the cannon firing feature.
    currentCanon = &cc;
}

engine::Routine ShootManager::SetCanons_CR(const CannonInfo* cc) {
    // Filled in with the cannon firing feature.
    currentCanon = cc;
    co_return;
}

void ShootManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
