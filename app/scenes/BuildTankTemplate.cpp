// The shared tank every player and bot is copied from: the hub first, then the body, the
// stats, experience, cannons, drones and visibility components, and under
// "Turret"/"Upgrades" one cannon set per class, named as the class and laid out from the class
// data.
#include "app/art/CatalogueIcons.h"
#include "app/art/SkinBodies.h"
#include "app/scenes/MatchBuilders.h"

#include "game/arena/VisibilityManager.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/TankWiring.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace engine;
using polytank::CannonShape;
using polytank::CannonSpec;

namespace {

// Body, cannons and effects are modelled around a unit sphere and drawn at this size, so a
// new tank (half grown) is as wide as a cube and a full-grown one as an icosphere.
constexpr float kTankSize = 2.f;
constexpr float kCannonHeight = -0.08f; // barrels' axis below the body's centre

MeshKind MeshOf(CannonShape shape) {
    switch (shape) {
    case CannonShape::Round:
        return MeshKind::CylinderZ;
    case CannonShape::Flat:
    case CannonShape::Launcher:
    case CannonShape::Mine:
        return MeshKind::BoxZ;
    case CannonShape::Spike:
        return MeshKind::Pyramid;
    }
    return MeshKind::CylinderZ;
}

/// One cannon: its base at (x, z) turned by `angle`, scaled to its width and length, with the
/// barrel (where bullets leave) at its tip and a recoil that squashes it and springs back.
void BuildCannon(Scene& scene, Transform& set, const CannonSpec& layout, int index) {
    GameObject& cannon = scene.CreateGameObject("Cannon_" + std::to_string(index), &set);
    Transform& t = cannon.transform();
    // Barrels sit a little below the body's middle and are flattened, so the round body stays
    // on top of them when seen from above.
    t.SetLocalPosition({layout.x, kCannonHeight, layout.z});
    Vector3 scale{layout.width, std::min(layout.width, 0.6f) * 0.75f, layout.length};
    if (layout.shape == CannonShape::Flat) scale.y = std::min(layout.width, 0.6f) * 0.5f;
    if (layout.shape == CannonShape::Launcher) scale.y = std::min(layout.width, 0.6f) * 0.4f;
    if (layout.shape == CannonShape::Mine) scale.y = std::min(layout.width, 0.6f) * 0.55f;
    if (layout.shape == CannonShape::Spike) {
        // The pyramid's apex points up; laid along the cannon's direction it becomes a ramming
        // spike whose base sits at (x, z).
        const float yaw = layout.angle * Mathf::Deg2Rad;
        const Vector3 along{std::sin(yaw), 0.f, std::cos(yaw)};
        t.SetLocalRotation(Quat::Euler(90.f, layout.angle, 0.f));
        t.SetLocalPosition(Vector3(layout.x, 0.f, layout.z) + along * (layout.length * 0.5f));
        scale = {layout.width, layout.length, layout.width * 0.6f};
    } else {
        t.SetLocalRotation(Quat::Euler(0.f, layout.angle, 0.f));
    }
    t.SetLocalScale(scale);
    auto& r = cannon.AddComponent<MeshRenderer>();
    r.mesh = MeshOf(layout.shape);
    r.material.color = CannonColor(layout.shape);

    auto& recoil = cannon.AddComponent<TweenAnimation>();
    recoil.property = TweenProperty::LocalScale;
    recoil.endValue = Vector4(scale * layout.recoilScale, 0.f);
    recoil.duration = layout.recoilDuration * 0.5f;
    recoil.loops = 2;
    recoil.loopType = LoopType::Yoyo;
    recoil.ease = Ease::OutQuad;

    GameObject& barrel = scene.CreateGameObject("Barrel", &t);
    // CylinderZ and BoxZ run from z = 0 to 1, so the tip is at local z = 1; a spike's tip is
    // its apex.
    barrel.transform().SetLocalPosition(layout.shape == CannonShape::Spike ? Vector3(0.f, 0.5f, 0.f)
                                                                           : Vector3(0.f, 0.f, 1.f));
}

GameObject& BuffEffect(Scene& scene, Transform& parent, const char* name, Color color) {
    GameObject& fx = scene.CreateGameObject(name, &parent);
    fx.transform().SetLocalScale(Vector3(1.7f));
    fx.transform().SetLocalPosition({0.f, -0.45f, 0.f});
    auto& r = fx.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::Ring;
    r.material.color = color;
    r.material.emission = 0.8f;
    r.material.unlit = true;
    fx.SetActive(false);
    return fx;
}

} // namespace

void BuildTankTemplate(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    GameObject& tank = scene.CreateTemplate("Tank");
    tank.SetLayer(MatchLayers::Tank);
    Transform& root = tank.transform();

    // The hub comes first: the other components read it when they awake.
    auto& hub = tank.AddComponent<polytank::AllReferencesManager>();
    auto& rb = tank.AddComponent<Rigidbody>();
    rb.mass = 1.f;
    rb.drag = 2.f;
    auto& body = tank.AddComponent<CircleCollider>();
    body.SetRadius(0.5f * kTankSize);
    body.SetIsTrigger(true);
    tank.AddComponent<polytank::StatsManager>();
    auto& upgrades = tank.AddComponent<polytank::UpgradeManager>();
    tank.AddComponent<polytank::ShootManager>();
    tank.AddComponent<polytank::MobGeneratingManager>();
    tank.AddComponent<polytank::VisibilityManager>();

    // Hierarchy: the cannon-set container is the root's first child's first child.
    GameObject& turret = scene.CreateGameObject("Turret", &root);
    GameObject& sets = scene.CreateGameObject("Upgrades", &turret.transform());
    for (std::size_t i = 0; i < ctx.catalogue.classes.size(); ++i) {
        GameObject& set = scene.CreateGameObject(ctx.catalogue.classes[i].name, &sets.transform());
        const std::vector<CannonSpec>& cannons = ctx.catalogue.cannons[i];
        for (std::size_t c = 0; c < cannons.size(); ++c)
            BuildCannon(scene, set.transform(), cannons[c], static_cast<int>(c));
        set.SetActive(false);
    }
    GameObject& mesh = scene.CreateGameObject("Mesh", &root);
    GameObject& bodies = scene.CreateGameObject("Bodies", &mesh.transform());
    // The plain body; the skin catalogue adds the others beside it.
    GameObject& plain = scene.CreateGameObject("Default", &bodies.transform());
    auto& plainBody = plain.AddComponent<MeshRenderer>();
    plainBody.mesh = MeshKind::Sphere;
    plainBody.material.color = Color(0.25f, 0.62f, 0.95f);
    plainBody.castShadow = true;
    AddSkinBodies(scene, bodies.transform(), MatchSkins());
    GameObject& mobRing = scene.CreateGameObject("MobGenRotate", &root);
    GameObject& fx = scene.CreateGameObject("Buffs", &root);
    for (GameObject* part : {&turret, &mesh, &mobRing, &fx})
        part->transform().SetLocalScale(Vector3(kTankSize));

    polytank::WireTankHub(hub, {&sets.transform(), &mesh.transform(), &mobRing.transform()});
    hub.SetRotationType(polytank::RotateType::CANNON, &plain.transform());
    upgrades.buffDamage = &BuffEffect(scene, fx.transform(), "BuffDamage", Color(1.f, 0.35f, 0.30f));
    upgrades.buffSpeed = &BuffEffect(scene, fx.transform(), "BuffSpeed", Color(0.35f, 0.85f, 1.f));
    upgrades.buffHealth = &BuffEffect(scene, fx.transform(), "BuffHealth", Color(0.45f, 1.f, 0.45f));
    upgrades.buffHeal = &BuffEffect(scene, fx.transform(), "BuffHeal", Color(1.f, 0.85f, 0.35f));

    AddTankCombat(ctx, tank);
    ctx.tankTemplate = &tank;
}

} // namespace app
