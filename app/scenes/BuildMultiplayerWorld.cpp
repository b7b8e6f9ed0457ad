// The multiplayer arena and its world: a floor a little under half the single-player one's
// width in a cooler colour, so the two arenas never look alike; the world authority on this
// machine; the shape, diamond and rival-bullet templates that mirror it; and the link between
// the two sides.
//
// The numbers: the authority's positions lie within +-19 of the centre, so a 44-unit floor
// (spawn bounds +-21) keeps every shape clear of the walls. The tilted camera sees about 40
// units of it, nearly the whole arena: 24 shapes and 6 gems on 40 positions three units apart
// keep several targets in view at any time and leave room to drive between them, and with
// 10 positions always free a destroyed shape reappears somewhere new.
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MultiplayerBuilders.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/Shapes_Manager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/multiplayer/BulletMovement_Multiplayer.h"
#include "game/multiplayer/LocalWorldLink.h"
#include "game/multiplayer/MPDiamondEnabler.h"
#include "game/multiplayer/MPDiamondLogic.h"
#include "game/multiplayer/MPShapeEnabler.h"
#include "game/multiplayer/MPShapeLogic.h"
#include "game/multiplayer/MPShapeTakeDamage.h"
#include "game/multiplayer/MPWorldContact.h"
#include "game/multiplayer/MPWorldMirror.h"
#include "game/multiplayer/MultiplayerBulletPoolManager.h"
#include "game/multiplayer/PlayerBulletExpiry.h"
#include "game/multiplayer/ServerTest.h"
#include "game/weapons/BulletMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace app {

using namespace engine;

namespace {

constexpr float kFloorSize = 44.f;
constexpr int kPositions = 40;
constexpr int kShapes = 24;
constexpr int kDiamonds = 6;
constexpr int kRivalBullets = 24; // bullets of other players made up front

/// The arena's size and its own colours: a slate floor with a teal grid, and teal wall faces.
void DressArena(polytank::GameValues_Manager& arena) {
    arena.floorSize = kFloorSize;
    if (arena.floor)
        if (auto* ground = arena.floor->GetComponent<MeshRenderer>()) {
            ground->material.color = Color(0.56f, 0.63f, 0.70f);
            ground->material.gridSpacing = 2.5f;
            ground->material.patternColor = Color(0.20f, 0.44f, 0.50f, 0.60f);
        }
    if (!arena.wall) return;
    if (auto* block = arena.wall->GetComponent<MeshRenderer>())
        block->material.color = Color(0.30f, 0.35f, 0.44f);
    for (int i = 0; i < arena.wall->transform().childCount(); ++i)
        if (auto* face = arena.wall->transform().GetChild(i)->gameObject().GetComponent<MeshRenderer>()) {
            face->material.color = Color(0.30f, 0.90f, 0.86f);
            face->material.emission = 0.35f;
        }
}

/// A rival's bullet: the player's bullet shape in a hot orange, so shots that are not the
/// player's read as a threat at a glance.
GameObject& BuildRivalBulletTemplate(Scene& scene) {
    GameObject& bullet =
        BuildBulletBody(scene, "MultiplayerBullet", "MultiplayerBullet", Color(0.98f, 0.52f, 0.20f));
    auto& flight = *bullet.GetComponent<polytank::BulletMovement>();
    bullet.AddComponent<polytank::BulletMovement_Multiplayer>().bulletMovement = &flight;
    return bullet;
}

} // namespace

GameObject& BuildMultiplayerShapeTemplate(Scene& scene, polytank::Shapes type, const char* name) {
    ShapeBody body = BuildShapeBody(scene, type, name);
    GameObject& shape = *body.root;
    auto& logic = shape.AddComponent<polytank::MPShapeLogic>();
    logic.thisMesh = body.mesh;
    auto& mirror = shape.AddComponent<polytank::MPShapeTakeDamage>();
    mirror.shape = type;
    mirror.healthCanvas = body.healthCanvas;
    mirror.healthBar = body.healthFill;
    mirror.shapeRenderer = body.renderer;
    shape.AddComponent<polytank::MPWorldContact>().shape = &mirror;
    auto& enabler = body.mesh->gameObject().AddComponent<polytank::MPShapeEnabler>();
    enabler.shapeLogic = &logic;
    enabler.shapeTakeDamage = &mirror;
    enabler.thisCollider = body.collider;
    return shape;
}

GameObject& BuildMultiplayerDiamondTemplate(Scene& scene) {
    DiamondBody body = BuildDiamondBody(scene, "MPDiamond");
    GameObject& gem = *body.root;
    auto& logic = gem.AddComponent<polytank::MPDiamondLogic>();
    logic.diamondRenderer = body.renderer;
    gem.AddComponent<polytank::MPWorldContact>().diamond = &logic;
    auto& enabler = gem.AddComponent<polytank::MPDiamondEnabler>();
    enabler.mpDiamondLogic = &logic;
    enabler.thisCollider = body.collider;
    return gem;
}

void BuildMultiplayerWorld(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    if (ctx.gameValues) DressArena(*ctx.gameValues);

    // The spawners build nothing of their own here; the world link has them build the
    // authority's records.
    GameObject& shapes = scene.CreateGameObject("Shapes_Manager");
    shapes.SetTag("Shapes_Manager");
    auto& sm = shapes.AddComponent<polytank::Shapes_Manager>();
    sm.MPCube = &BuildMultiplayerShapeTemplate(scene, polytank::Shapes::Cube, "MPCube");
    sm.MPPyramid = &BuildMultiplayerShapeTemplate(scene, polytank::Shapes::Pyramid, "MPPyramid");
    sm.MPIcoSphere = &BuildMultiplayerShapeTemplate(scene, polytank::Shapes::IcoSphere, "MPIcoSphere");
    GameObject& diamonds = scene.CreateGameObject("Diamonds_Manager");
    diamonds.SetTag("Diamonds_Manager");
    auto& dm = diamonds.AddComponent<polytank::Diamonds_Manager>();
    dm.MPDiamond = &BuildMultiplayerDiamondTemplate(scene);

    GameObject& authority = scene.CreateGameObject("ServerTest");
    auto& server = authority.AddComponent<polytank::ServerTest>();
    server.TestMode = true; // the authority runs on this machine
    server.world.positionsNumber = kPositions;
    server.world.shapesNumber = kShapes;
    server.world.diamondsNumber = kDiamonds;

    GameObject& mirrorObject = scene.CreateGameObject("MPWorldMirror");
    mirrorObject.SetTag("MPWorldMirror");
    auto& mirror = mirrorObject.AddComponent<polytank::MPWorldMirror>();
    mirror.shapes_Manager = &sm;
    mirror.diamonds_Manager = &dm;

    GameObject& linkObject = scene.CreateGameObject("LocalWorldLink");
    auto& link = linkObject.AddComponent<polytank::LocalWorldLink>();
    link.server = &server;
    link.updates = &mirror;
    mirror.authority = &link;
    auto& expiry = linkObject.AddComponent<polytank::PlayerBulletExpiry>();
    expiry.gameController = ctx.gameController;
    expiry.arena = ctx.gameValues;

    GameObject& rivals = scene.CreateGameObject("MultiplayerBulletPoolManager");
    auto& pool = rivals.AddComponent<polytank::MultiplayerBulletPoolManager>();
    pool.gameController = ctx.gameController;
    pool.item = &BuildRivalBulletTemplate(scene);
    pool.startNumber = kRivalBullets;
}

} // namespace app
