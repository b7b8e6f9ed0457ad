/*
 * Copies the target's x and z in LateUpdate and keeps the height read in Awake; without a target
 * the object is left where it is.
 */
#include "game/presentation/TargetFollow.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"

namespace polytank {

void TargetFollow::Awake() {
    thisTransform = &transform();
    if (breakParent) thisTransform->SetParent(nullptr, true);
    StartPosition = thisTransform->position();
}

void TargetFollow::LateUpdate() {
    if (!target) return;
    const engine::Vector3 p = target->position();
    thisTransform->SetPosition({p.x, StartPosition.y, p.z});
}

void TargetFollow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(target);
}

} // namespace polytank
