#include "game/multiplayer/MPDiamondEnabler.h"

#include "game/multiplayer/MPDiamondLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/physics/Collider.h"

namespace polytank {

void MPDiamondEnabler::Awake() {
    // Nothing is on screen before the first visibility pass, which switches the gem on.
    if (mpDiamondLogic) mpDiamondLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void MPDiamondEnabler::OnBecameVisible() {
    if (mpDiamondLogic) mpDiamondLogic->SetEnabled(true);
    if (thisCollider) thisCollider->SetEnabled(true);
}

void MPDiamondEnabler::OnBecameInvisible() {
    if (mpDiamondLogic) mpDiamondLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void MPDiamondEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(mpDiamondLogic);
    map.Remap(thisCollider);
}

} // namespace polytank
