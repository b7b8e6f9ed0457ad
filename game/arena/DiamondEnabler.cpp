#include "game/arena/DiamondEnabler.h"

#include "game/arena/DiamondLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/physics/Collider.h"

namespace polytank {

void DiamondEnabler::Awake() {
    // Nothing is on screen before the first visibility pass, which switches the gem on.
    if (diamondLogic) diamondLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void DiamondEnabler::OnBecameVisible() {
    if (diamondLogic) diamondLogic->SetEnabled(true);
    if (thisCollider) thisCollider->SetEnabled(true);
}

void DiamondEnabler::OnBecameInvisible() {
    if (diamondLogic) diamondLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void DiamondEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(diamondLogic);
    map.Remap(thisCollider);
}

} // namespace polytank
