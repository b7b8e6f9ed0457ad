#include "game/arena/DiamondEnabler.h"

#include "game/arena/DiamondLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/physics/Collider.h"

namespace polytank {

void DiamondEnabler::Awake() {
    // Filled in with the diamonds feature.
}

void DiamondEnabler::OnBecameVisible() {
    // Filled in with the diamonds feature.
}

void DiamondEnabler::OnBecameInvisible() {
    // Filled in with the diamonds feature.
}

void DiamondEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(diamondLogic);
    map.Remap(thisCollider);
}

} // namespace polytank
