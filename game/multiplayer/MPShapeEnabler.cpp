/*
 * Ties a shape's spin, collider and health bar to its visibility callbacks, so an off-screen shape
 * neither turns nor takes part in collisions. The three references are optional and tested before
 * use.
 */
#include "game/multiplayer/MPShapeEnabler.h"

#include "game/multiplayer/MPShapeLogic.h"
#include "game/multiplayer/MPShapeTakeDamage.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace polytank {

void MPShapeEnabler::Awake() {
    // Nothing is on screen before the first visibility pass, which switches the shape on.
    if (shapeLogic) shapeLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void MPShapeEnabler::OnBecameVisible() {
    if (shapeLogic) shapeLogic->SetEnabled(true);
    if (thisCollider) thisCollider->SetEnabled(true);
    // A shape at fraction 1 keeps its bar hidden; one at 0.6 gets the bar back on re-entering
    // view, at the width last drawn.
    if (shapeTakeDamage && !shapeTakeDamage->IsFull()) shapeTakeDamage->SetHealthCanvas(true);
}

void MPShapeEnabler::OnBecameInvisible() {
    if (shapeLogic) shapeLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
    if (shapeTakeDamage && shapeTakeDamage->healthCanvas && shapeTakeDamage->healthCanvas->activeSelf())
        shapeTakeDamage->SetHealthCanvas(false);
}

void MPShapeEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(shapeLogic);
    map.Remap(shapeTakeDamage);
    map.Remap(thisCollider);
}

} // namespace polytank
