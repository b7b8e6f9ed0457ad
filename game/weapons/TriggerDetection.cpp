#include "game/weapons/TriggerDetection.h"

#include "game/core/AllReferencesManager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void TriggerDetection::OnTriggerEnter(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void TriggerDetection::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
