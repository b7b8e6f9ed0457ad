#pragma once
// Queries and settings of the current scene's physics world.

#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider;

namespace Physics {
/// Colliders on `mask` layers, triggers included, whose shape overlaps the unrotated box
/// centred at `center` with `halfExtents` (x and z used). Writes at most `capacity` of them
/// into `results` and returns how many were written. Positions are those of the last physics
/// step, or of the moment a collider was enabled since. The order is deterministic.
int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                       LayerMask mask);
/// Whether contacts between the two layers are reported (all pairs are, by default).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
} // namespace Physics

} // namespace engine
