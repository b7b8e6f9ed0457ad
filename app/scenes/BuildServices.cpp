// The match rules, the arena service with its floor and wall template, the stored-key set-up
// and the physics layers.
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "app/art/CatalogueIcons.h"

#include "game/devtools/DebugCanvas.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/FirstSave_SetUp.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {

using namespace engine;

namespace {

void NameLayers() {
    Layers::SetName(MatchLayers::Tank, "Tank");
    Layers::SetName(MatchLayers::Shape, "Shape");
    Layers::SetName(MatchLayers::Diamond, "Diamond");
    Layers::SetName(MatchLayers::Bullet, "Bullet");
    Layers::SetName(MatchLayers::Mob, "Mob");
    Layers::SetName(MatchLayers::Wall, "Wall");
}

/// One wall segment: a unit block with a coloured strip on each inner face; the arena turns
/// on the face that looks into it.
GameObject& BuildWallTemplate(Scene& scene) {
    GameObject& wall = scene.CreateTemplate("Wall");
    wall.SetLayer(MatchLayers::Wall);
    auto& block = wall.AddComponent<MeshRenderer>();
    block.mesh = MeshKind::Cube;
    block.material.color = Color(0.42f, 0.45f, 0.52f);
    wall.AddComponent<BoxCollider>();
    struct Face {
        const char* name;
        Vector3 position; // in the wall's unit space
        Vector3 scale;
    };
    const Face faces[4] = {{"Quad_Left", {0.5f, 0.f, 0.f}, {0.04f, 1.02f, 1.f}},
                           {"Quad_Right", {-0.5f, 0.f, 0.f}, {0.04f, 1.02f, 1.f}},
                           {"Quad_Top", {0.f, 0.f, -0.5f}, {1.f, 1.02f, 0.04f}},
                           {"Quad_Bottom", {0.f, 0.f, 0.5f}, {1.f, 1.02f, 0.04f}}};
    for (const Face& f : faces) {
        GameObject& face = scene.CreateGameObject(f.name, &wall.transform());
        face.transform().SetLocalPosition(f.position);
        face.transform().SetLocalScale(f.scale);
        auto& r = face.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::Cube;
        r.material.color = Color(0.98f, 0.78f, 0.30f);
        r.material.emission = 0.25f;
        face.SetActive(false);
    }
    return wall;
}

/// The on-screen debug log: a text in the bottom-left corner over everything else, empty unless
/// the log is switched on.
void BuildDebugCanvas(Scene& scene) {
    GameObject& root = scene.CreateUIObject("DebugCanvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.sortingOrder = 1000;
    GameObject& label = scene.CreateUIObject("Text", &root.transform());
    static_cast<RectTransform&>(label.transform()).Stretch(12.f, 12.f, 640.f, 200.f);
    auto& text = label.AddComponent<Text>();
    text.fontSize = 14.f;
    text.alignment = TextAnchor::LowerLeft;  // the newest line at the bottom
    text.color = Color(0.10f, 0.11f, 0.16f); // dark on the light floor
    text.raycastTarget = false;
    root.AddComponent<polytank::DebugCanvas>().text = &text;
}

} // namespace

void BuildServices(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    const polytank::MatchTuning& tuning = ctx.tuning;
    NameLayers();

    BuildDebugCanvas(scene);

    // Stored keys first, so everything created after reads them with their defaults.
    scene.CreateGameObject("FirstSave_SetUp").AddComponent<polytank::FirstSave_SetUp>();

    GameObject& rules = scene.CreateGameObject("GameController");
    rules.SetTag("GameController");
    auto& gc = rules.AddComponent<polytank::GameController>();
    gc.baseUpgrades = ctx.catalogue.classes;
    gc.buffs = ctx.catalogue.buffs;
    // The icons are drawn by BuildIcons, a slice per step of a background load.
    gc.shapesLayer = LayerMask(1u << MatchLayers::Shape);
    gc.shootY = tuning.bullets.shootY;
    ctx.gameController = &gc;

    // The arena: a unit block laid flat (its local z is the thickness) and scaled by the
    // arena service to the floor size; its top face is the ground at y = 0.
    GameObject& arena = scene.CreateGameObject("Arena");
    ctx.arenaRoot = &arena.transform();
    GameObject& floor = scene.CreateGameObject("Floor", ctx.arenaRoot);
    floor.transform().SetLocalPosition({0.f, -0.5f, 0.f});
    floor.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
    auto& ground = floor.AddComponent<MeshRenderer>();
    ground.mesh = MeshKind::Cube;
    // A soft blue-grey, a step darker than the panels and the white bars so they stand off
    // it; the grid every 2.5 units (a tank's width) shows speed and drift at a glance.
    ground.material.color = Color(0.70f, 0.74f, 0.78f);
    ground.material.shininess = 0.05f;
    ground.material.gridSpacing = 2.5f;
    ground.material.patternColor = Color(0.36f, 0.41f, 0.48f, 0.55f);
    // Beyond the walls a much darker ground, so the arena reads as a lit floor with an edge and
    // the camera never shows an empty sky near a wall.
    GameObject& outside = scene.CreateGameObject("Outside", ctx.arenaRoot);
    outside.transform().SetLocalPosition({0.f, -1.2f, 0.f});
    outside.transform().SetLocalScale({tuning.arena.floorSize * 6.f, 1.f, tuning.arena.floorSize * 6.f});
    auto& beyond = outside.AddComponent<MeshRenderer>();
    beyond.mesh = MeshKind::Quad;
    // Deep slate with a coarse, faint grid: plainly not floor, so nobody drives at it.
    beyond.material.color = Color(0.27f, 0.30f, 0.36f);
    beyond.material.shininess = 0.f;
    beyond.material.gridSpacing = 10.f;
    beyond.material.patternColor = Color(0.18f, 0.20f, 0.25f, 0.5f);

    GameObject& values = scene.CreateGameObject("GameValues_Manager");
    values.SetTag("GameValues_Manager");
    auto& gv = values.AddComponent<polytank::GameValues_Manager>();
    gv.floor = &floor.transform();
    gv.wall = &BuildWallTemplate(scene);
    gv.floorSize = tuning.arena.floorSize;
    gv.heightSpawn = tuning.arena.heightSpawn;
    gv.spawnMask =
        LayerMask((1u << MatchLayers::Tank) | (1u << MatchLayers::Shape) | (1u << MatchLayers::Diamond));
    ctx.gameValues = &gv;

    // The menus' controller; the screen flow fills it in. The multiplayer scene has its own.
    if (ctx.multiplayer) return;
    GameObject& menus = scene.CreateGameObject("Ui_Manager");
    menus.SetTag("Ui_Manager");
    menus.AddComponent<polytank::Ui_Manager>();
}

void BuildIcons(MatchContext& ctx, int slice, int slices) {
    if (!ctx.gameController || slices <= 0) return;
    polytank::GameController& gc = *ctx.gameController;
    const std::size_t n = gc.baseUpgrades.size();
    const auto bound = [&](int k) {
        return n * static_cast<std::size_t>(k) / static_cast<std::size_t>(slices);
    };
    AttachClassIcons(gc.baseUpgrades, ctx.catalogue, bound(slice), bound(slice + 1));
    if (slice == slices - 1) AttachBuffIcons(gc.buffs);
}

} // namespace app
