#include "game/weapons/MobGeneratingManager.h"

#include "game/core/AllReferencesManager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void MobGeneratingManager::Awake() {
    // Filled in with the drones feature.
}

void MobGeneratingManager::LateUpdate() {
    // Filled in with the drones feature.
}

void MobGeneratingManager::Begin() {
    // Filled in with the drones feature.
}

void MobGeneratingManager::Stop() {
    // Filled in with the drones feature.
    canPlay = false;
}

void MobGeneratingManager::DisableMob(int) {
    // Filled in with the drones feature.
}

void MobGeneratingManager::SetupMob(MobInfo*) {
    // Filled in with the drones feature.
}

engine::Vector3 MobGeneratingManager::GetSphericalPosition(int, int) const {
    // Filled in with the drones feature.
    return engine::Vector3(0.f);
}

void MobGeneratingManager::InitSphericalPositions() {
    // Filled in with the drones feature.
}

engine::Routine MobGeneratingManager::MobGeneration() {
    // Filled in with the drones feature.
    co_return;
}

engine::Routine MobGeneratingManager::RegenerateMob(MobInfo*) {
    // Filled in with the drones feature.
    co_return;
}

void MobGeneratingManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
    map.Remap(mobTriangles);
    map.Remap(mobSquares);
}

} // namespace polytank
