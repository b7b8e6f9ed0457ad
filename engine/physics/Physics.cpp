/*
 * Forwards each call to the physics world of the scene current at that moment, so layer settings
 * belong to that world alone.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {
PhysicsWorld& World() {
    Scene* scene = Scene::Current();
    POLY_ASSERT(scene, "physics used with no current scene");
    return scene->physics();
}
} // namespace

int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                       LayerMask mask) {
    return World().OverlapBox(center, halfExtents, results, capacity, mask);
}

// Order of the two layers does not matter: the world records both directions. An index outside
// 0..31 changes nothing but logs a warning.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().IgnoresLayerCollision(layerA, layerB);
}

} // namespace engine::Physics
