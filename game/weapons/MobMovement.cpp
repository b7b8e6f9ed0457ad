#include "game/weapons/MobMovement.h"

#include "game/core/AllReferencesManager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void MobMovement::Awake() {
    thisTr = &transform();
}

void MobMovement::LateUpdate() {
    // Filled in with the drones feature.
}

float MobMovement::GetSpeed() const {
    // Filled in with the drones feature.
    return speed;
}

bool MobMovement::StopLookRotating() const {
    // Filled in with the drones feature.
    return true;
}

engine::Vector3 MobMovement::GetRealStartPosition() const {
    // Filled in with the drones feature.
    return engine::Vector3(0.f);
}

void MobMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
