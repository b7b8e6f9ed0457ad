// Shapes and gems with their services: one template per kind of shape (a spinning mesh child,
// the floating health bar, a kinematic trigger body tagged "Shape") and the gem template, and
// how many of each the arena holds.
//
// The numbers: the floor is 100 x 100 and the follow camera sees some 1,200 square units of it.
// Bots farm the shapes near the player as hard as the player does and fresh shapes appear
// anywhere, so the stretch a fight passes through empties fast: 300 shapes keep about 25 on
// screen on average (150 kept under 10, with long empty spells) while leaving most of the floor
// free to drive and dodge in; 24 gems put two or three in view. Each needs a free 6 x 6 spot,
// which 300 shapes leave easily.
#include "app/reports/ArenaCensus.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/arena/DiamondEnabler.h"
#include "game/arena/DiamondLogic.h"
#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeEnabler.h"
#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

namespace app {

using namespace engine;

namespace {

constexpr std::size_t kCollidersPerTank = 16; // body, ram trigger and drones, with room to spare
constexpr std::size_t kRenderersPerTank = 64; // body, cannons, bars, badges and drones

std::size_t Count(int n) {
    return static_cast<std::size_t>(std::max(n, 0));
}

struct ShapeLook {
    const char* name;
    polytank::Shapes type;
    MeshKind mesh;
    float size;   // mesh scale, world units
    float radius; // trigger radius
    Color color;
};

// Cubes are the small change, pyramids worth a detour, icospheres a big slow prize: the size
// tells them apart at a glance, the colour matches their burst.
const ShapeLook kLooks[] = {
    {"Cube", polytank::Shapes::Cube, MeshKind::Cube, 0.72f, 0.48f, Color(1.00f, 0.84f, 0.26f)},
    {"Pyramid", polytank::Shapes::Pyramid, MeshKind::Pyramid, 0.85f, 0.5f, Color(0.98f, 0.40f, 0.38f)},
    {"IcoSphere", polytank::Shapes::IcoSphere, MeshKind::IcoSphere, 1.35f, 0.72f, Color(0.74f, 0.40f, 0.98f)},
};

GameObject& BarQuad(Scene& scene, Transform& parent, const char* name, Color color, int order) {
    GameObject& q = scene.CreateGameObject(name, &parent);
    q.transform().SetLocalPosition({-0.5f, 0.f, 0.f});
    auto& r = q.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::QuadLeft;
    r.material.color = color;
    r.material.unlit = true;
    r.overlay = true;
    r.sortingOrder = order;
    return q;
}

GameObject& BuildShapeTemplate(Scene& scene, const ShapeLook& look, bool alwaysSimulated) {
    ShapeBody body = BuildShapeBody(scene, look.type, look.name);
    GameObject& shape = *body.root;
    auto& logic = shape.AddComponent<polytank::ShapeLogic>();
    auto& damage = shape.AddComponent<polytank::ShapeTakeDamage>();
    damage.shape = look.type;
    shape.AddComponent<CensusMark>();
    if (!alwaysSimulated) {
        auto& enabler = body.mesh->gameObject().AddComponent<polytank::ShapeEnabler>();
        enabler.shapeLogic = &logic;
        enabler.shapeTakeDamage = &damage;
        enabler.thisCollider = body.collider;
    }
    damage.healthCanvas = body.healthCanvas;
    damage.healthBar = body.healthFill;
    damage.shapeRenderer = body.renderer;
    logic.thisMesh = body.mesh;
    return shape;
}

GameObject& BuildDiamondTemplate(Scene& scene) {
    DiamondBody body = BuildDiamondBody(scene, "Diamond");
    GameObject& gem = *body.root;
    auto& logic = gem.AddComponent<polytank::DiamondLogic>();
    auto& enabler = gem.AddComponent<polytank::DiamondEnabler>();
    enabler.diamondLogic = &logic;
    enabler.thisCollider = body.collider;
    gem.AddComponent<CensusMark>().kind = CensusMark::Kind::Diamond;
    return gem;
}

} // namespace

ShapeBody BuildShapeBody(Scene& scene, polytank::Shapes type, const char* templateName) {
    const ShapeLook& look = kLooks[static_cast<int>(type)];
    GameObject& shape = scene.CreateTemplate(templateName);
    shape.SetTag("Shape");
    shape.SetLayer(MatchLayers::Shape);
    shape.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = shape.AddComponent<CircleCollider>();
    collider.SetRadius(look.radius);
    collider.SetIsTrigger(true);

    // The mesh child spins; it carries the renderer, so it hears when the shape enters or
    // leaves the view.
    GameObject& mesh = scene.CreateGameObject("Mesh", &shape.transform());
    mesh.transform().SetLocalScale(Vector3(look.size));
    mesh.transform().SetLocalPosition({0.f, look.size * 0.5f - 0.25f, 0.f});
    auto& renderer = mesh.AddComponent<MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.material.color = look.color;
    renderer.material.shininess = 0.45f;
    renderer.castShadow = true;

    // The bar floats just below the shape on screen (the camera looks along +z), as wide as
    // the shape.
    GameObject& bar = scene.CreateGameObject("HealthCanvas", &shape.transform());
    bar.transform().SetLocalPosition({0.f, 0.1f, -look.radius - 0.45f});
    bar.transform().SetLocalScale({std::max(1.1f, look.size * 1.2f), 1.f, 0.16f});
    BarQuad(scene, bar.transform(), "Back", Color(0.16f, 0.17f, 0.20f, 0.85f), 0);
    GameObject& fill = BarQuad(scene, bar.transform(), "Fill", Color(0.45f, 0.90f, 0.42f), 1);
    return ShapeBody{&shape, &collider, &renderer, &mesh.transform(), &bar, &fill.transform()};
}

DiamondBody BuildDiamondBody(Scene& scene, const char* templateName) {
    GameObject& gem = scene.CreateTemplate(templateName);
    gem.SetTag("Diamond");
    gem.SetLayer(MatchLayers::Diamond);
    gem.transform().SetPosition({0.f, 0.9f, 0.f});
    gem.transform().SetLocalScale({0.6f, 0.85f, 0.6f});
    gem.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = gem.AddComponent<CircleCollider>();
    collider.SetRadius(0.75f); // of the unit gem, so about half a unit in the world
    collider.SetIsTrigger(true);
    auto& renderer = gem.AddComponent<MeshRenderer>();
    renderer.mesh = MeshKind::Octahedron;
    renderer.material.color = Color(0.30f, 0.92f, 1.00f);
    renderer.material.emission = 0.45f;
    renderer.material.shininess = 0.9f;
    renderer.castShadow = true;
    return DiamondBody{&gem, &collider, &renderer};
}

void BuildArena(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    const polytank::MatchTuning& tuning = ctx.tuning;
    const std::size_t shapeCount = Count(tuning.shapes.startShapes),
                      gems = Count(tuning.diamonds.startDiamond);
    const std::size_t bullets = Count(tuning.bullets.startNumber), tanks = Count(tuning.bots.enemyNumber) + 1;
    // A bump between two shapes boosts both for about three seconds, and a crowded arena has
    // many bumps at once: routine frames and records for two boosts a shape are made now.
    RoutineMemory::Reserve(128, 2 * shapeCount);
    scene.routines().Reserve(2 * shapeCount + 256);
    // Every collider the arena can hold at once: its shapes and gems, the whole bullet pool in
    // flight, and each tank with its body and a full set of drones.
    const std::size_t colliders = shapeCount + gems + bullets + kCollidersPerTank * tanks + 256;
    scene.physics().Reserve(colliders, 2 * colliders);
    // And every renderer: a shape's mesh and bar, a gem, a bullet and its shadow, a tank's parts.
    scene.render().Reserve(3 * shapeCount + gems + 2 * bullets + kRenderersPerTank * tanks + 256);
    GameObject& shapes = scene.CreateGameObject("Shapes_Manager");
    shapes.SetTag("Shapes_Manager");
    auto& sm = shapes.AddComponent<polytank::Shapes_Manager>();
    const bool always = ctx.shapesAlwaysSimulated;
    sm.Cube = &BuildShapeTemplate(scene, kLooks[0], always);
    sm.Pyramid = &BuildShapeTemplate(scene, kLooks[1], always);
    sm.IcoSphere = &BuildShapeTemplate(scene, kLooks[2], always);
    sm.startShapes = tuning.shapes.startShapes;
    sm.possibilityCube = tuning.shapes.possibilityCube;
    sm.possibilityPyramid = tuning.shapes.possibilityPyramid;
    sm.possibilityIcoSphere = tuning.shapes.possibilityIcoSphere;

    GameObject& diamonds = scene.CreateGameObject("Diamonds_Manager");
    diamonds.SetTag("Diamonds_Manager");
    auto& dm = diamonds.AddComponent<polytank::Diamonds_Manager>();
    dm.Diamond = &BuildDiamondTemplate(scene);
    dm.startDiamond = tuning.diamonds.startDiamond;

    auto& census = scene.CreateGameObject("ArenaCensus").AddComponent<ArenaCensus>();
    census.shapes = &sm;
    census.diamonds = &dm;
    // The templates' marks count every copy into this census.
    for (GameObject* counted : {sm.Cube, sm.Pyramid, sm.IcoSphere, dm.Diamond})
        counted->GetComponent<CensusMark>()->census = &census;
}

} // namespace app
