/*
 * Switches a shape's movement and collider with its visibility, starting with both off. The health
 * bar follows too: it is hidden off screen and comes back only for a damaged shape.
 * ShapeTakeDamage itself is not switched.
 */
#include "game/arena/ShapeEnabler.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace polytank {

void ShapeEnabler::Awake() {
    // Nothing is on screen before the first visibility pass, which switches the shape on.
    if (shapeLogic) shapeLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
}

void ShapeEnabler::OnBecameVisible() {
    if (shapeLogic) shapeLogic->SetEnabled(true);
    if (thisCollider) thisCollider->SetEnabled(true);
    // A shape at 7 of 10 health gets its bar back, one at 10 of 10 stays without.
    if (shapeTakeDamage && shapeTakeDamage->healthCanvas && !shapeTakeDamage->IsFull())
        shapeTakeDamage->healthCanvas->SetActive(true);
}

void ShapeEnabler::OnBecameInvisible() {
    if (shapeLogic) shapeLogic->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
    if (shapeTakeDamage && shapeTakeDamage->healthCanvas && shapeTakeDamage->healthCanvas->activeSelf())
        shapeTakeDamage->healthCanvas->SetActive(false);
}

// A clone must switch its own parts, not those of the template it was copied from.
void ShapeEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(shapeLogic);
    map.Remap(shapeTakeDamage);
    map.Remap(thisCollider);
}

} // namespace polytank
