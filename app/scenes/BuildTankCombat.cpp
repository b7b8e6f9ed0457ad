// What every tank needs to hit and be hit: the ram rules on its body, and its two sets of
// drones (triangles and squares) for the drone classes, idle and switched off until a drone
// class begins deploying them.
//
// Six triangles and eight squares: the largest triangle classes look busy with six around the
// tank without hiding it, and the square classes trade single-drone strength for numbers.
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/weapons/BulletLogic.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/MobMovement.h"
#include "game/weapons/TriggerDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace app {

using namespace engine;

namespace {

GameObject& BuildDrone(Scene& scene, Transform& parent, polytank::AllReferencesManager& hub, bool triangle) {
    GameObject& drone = scene.CreateGameObject(triangle ? "MobTriangle" : "MobSquare", &parent);
    drone.SetTag(triangle ? "MobTriangle" : "MobSquare");
    drone.SetLayer(MatchLayers::Mob);
    // In the tank's own scale: a triangle about as wide as the tank's body reads on a phone
    // across the ring, a square a little smaller since there are more of them.
    const float size = triangle ? 1.45f : 1.2f;
    drone.transform().SetLocalScale(Vector3(size, 0.55f, size));
    // Its own kinematic body keeps the drone's contacts apart from the tank's body.
    drone.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = drone.AddComponent<CircleCollider>();
    collider.SetRadius(0.5f);
    collider.SetIsTrigger(true);
    drone.AddComponent<polytank::BulletLogic>().localReferencesManager = &hub;
    drone.AddComponent<polytank::MobMovement>().localReferencesManager = &hub;
    auto& r = drone.AddComponent<MeshRenderer>();
    r.mesh = triangle ? MeshKind::TrianglePrism : MeshKind::SquarePrism;
    r.material.color = triangle ? Color(0.30f, 0.60f, 0.98f) : Color(0.98f, 0.74f, 0.30f);
    r.material.emission = 0.15f;
    r.castShadow = true;
    drone.SetActive(false);
    return drone;
}

} // namespace

void AddTankCombat(MatchContext& ctx, GameObject& tank) {
    Scene& scene = tank.scene();
    auto* hub = tank.GetComponent<polytank::AllReferencesManager>();
    if (!hub) return;
    tank.AddComponent<polytank::TriggerDetection>().localReferencesManager = hub;

    auto* drones = tank.GetComponent<polytank::MobGeneratingManager>();
    if (!drones) return;
    // The drones hang under the root, which never turns, so their ring and chase point are
    // laid out in world directions around the tank.
    GameObject& ring = scene.CreateGameObject("Drones", &tank.transform());
    const polytank::MatchTuning::Drones& counts = ctx.tuning.drones;
    for (int i = 0; i < counts.triangles; ++i)
        drones->mobTriangles.push_back(&BuildDrone(scene, ring.transform(), *hub, true));
    for (int i = 0; i < counts.squares; ++i)
        drones->mobSquares.push_back(&BuildDrone(scene, ring.transform(), *hub, false));
}

} // namespace app
