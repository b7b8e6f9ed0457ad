#include "game/presentation/TargetFollow.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"

namespace polytank {

void TargetFollow::Awake() {
    // Filled in with the camera follow feature.
    thisTransform = &transform();
}

void TargetFollow::LateUpdate() {
    // Filled in with the camera follow feature.
}

void TargetFollow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(target);
}

} // namespace polytank
