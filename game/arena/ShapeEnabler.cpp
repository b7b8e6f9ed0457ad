#include "game/arena/ShapeEnabler.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"

#include "engine/core/CloneMap.h"
#include "engine/physics/Collider.h"

namespace polytank {

void ShapeEnabler::Awake() {
    // Filled in with the shapes feature.
}

void ShapeEnabler::OnBecameVisible() {
    // Filled in with the shapes feature.
}

void ShapeEnabler::OnBecameInvisible() {
    // Filled in with the shapes feature.
}

void ShapeEnabler::RemapReferences(const engine::CloneMap& map) {
    map.Remap(shapeLogic);
    map.Remap(shapeTakeDamage);
    map.Remap(thisCollider);
}

} // namespace polytank
