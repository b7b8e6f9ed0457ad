/*
 * Finds the tank's reference hub in Awake and then, in LateUpdate, turns the accessory to the
 * forward direction of the hub's aim transform.
 */
#include "game/presentation/ParrotMovement.h"

#include "game/match/AllReferencesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace polytank {

void ParrotMovement::Awake() {
    thisTr = &transform();
    // The accessory sits five levels under the tank's root.
    engine::Transform* t = thisTr;
    // A shorter parent chain ends in null, which leaves the hub null and LateUpdate idle.
    for (int i = 0; i < 5 && t; ++i)
        t = t->parent();
    localReferencesManager = t ? t->gameObject().GetComponent<AllReferencesManager>() : nullptr;
}

void ParrotMovement::LateUpdate() {
    if (!localReferencesManager) return;
    if (engine::Transform* aim = localReferencesManager->rotateTr())
        thisTr->SetRotation(engine::Quat::LookRotation(aim->forward(), engine::Vec::up));
}

} // namespace polytank
