#pragma once
// A headless single-player scene with just the arena's services, shape and gem templates, a
// camera over the whole floor, and helpers to build small tanks, bullets and drones, for the
// arena, hit-resolution and drone tests. Contacts can be delivered directly (Touch) or left to
// the physics step.

#include "game/arena/DiamondEnabler.h"
#include "game/arena/DiamondLogic.h"
#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeEnabler.h"
#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/TankWiring.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/weapons/BulletLogic.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/MobMovement.h"
#include "game/weapons/TriggerDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace arenatest {

using namespace polytank;

struct ArenaConfig {
    int startShapes = 0;
    int startDiamond = 0;
    float possibilityCube = 0.6f, possibilityPyramid = 0.25f, possibilityIcoSphere = 0.15f;
    float floorSize = 60.f;
    std::uint64_t seed = 7;
    std::string sceneName = "MainScene"; // "MultiplayerScene" for the multiplayer world's tests
};

/// A tank as the hit rules see it: hub, stats, experience, drones and a body collider.
struct TestTank {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    AllReferencesManager* hub = nullptr;
    StatsManager* stats = nullptr;
    UpgradeManager* upgrades = nullptr;
    MobGeneratingManager* mobs = nullptr;
    AIMovement* ai = nullptr;
    engine::Collider* collider = nullptr;
    engine::Transform* drones = nullptr; // parent of the drone objects
};

struct ArenaScene {
    engine::Scene scene;
    GameController* rules = nullptr;
    GameValues_Manager* arena = nullptr;
    Shapes_Manager* shapes = nullptr;
    Diamonds_Manager* diamonds = nullptr;
    GameUi_Manager* hud = nullptr;
    AIEnemies_Manager* bots = nullptr;
    engine::Camera* camera = nullptr;

    explicit ArenaScene(const ArenaConfig& config = {}) : scene(config.sceneName, config.seed) {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        AllReferencesManager::isMulti = config.sceneName == "MultiplayerScene";
        scene.BeginBuild();
        rules = &Service<GameController>("GameController");
        arena = &Service<GameValues_Manager>("GameValues_Manager");
        engine::GameObject& floor = scene.CreateGameObject("Floor");
        arena->floor = &floor.transform();
        arena->floorSize = config.floorSize;
        arena->heightSpawn = 1.f;
        arena->spawnMask = engine::LayerMask::Everything();
        hud = &Service<GameUi_Manager>("GameUi_Manager");
        bots = &Service<AIEnemies_Manager>("AIEnemies_Manager");

        // High above the middle, looking straight down: the whole floor is on screen.
        engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.f, 120.f, 0.f});
        cam.transform().SetEulerAngles({90.f, 0.f, 0.f});
        camera = &cam.AddComponent<engine::Camera>();

        shapes = &Service<Shapes_Manager>("Shapes_Manager");
        shapes->Cube = &ShapeTemplate("Cube", Shapes::Cube, engine::MeshKind::Cube);
        shapes->Pyramid = &ShapeTemplate("Pyramid", Shapes::Pyramid, engine::MeshKind::Pyramid);
        shapes->IcoSphere = &ShapeTemplate("IcoSphere", Shapes::IcoSphere, engine::MeshKind::IcoSphere);
        shapes->startShapes = config.startShapes;
        shapes->possibilityCube = config.possibilityCube;
        shapes->possibilityPyramid = config.possibilityPyramid;
        shapes->possibilityIcoSphere = config.possibilityIcoSphere;

        diamonds = &Service<Diamonds_Manager>("Diamonds_Manager");
        diamonds->Diamond = &DiamondTemplate();
        diamonds->startDiamond = config.startDiamond;
    }

    /// Runs the deferred creation of everything built so far (call once, after adding tanks).
    void Start() {
        scene.EndBuild();
        Frame();
    }

    void Frame(float dt = 1.f / 60.f) {
        scene.Tick(dt);
        scene.EndFrame();
    }
    void Seconds(float s, float dt = 1.f / 60.f) {
        for (float t = 0.f; t < s - 1e-4f; t += dt)
            Frame(dt);
    }

    /// Delivers one contact begin to both sides, as the physics step would.
    void Touch(engine::Collider& a, engine::Collider& b) {
        scene.DispatchTriggerEnter(a, b);
        if (a.gameObject().activeInHierarchy() && b.gameObject().activeInHierarchy())
            scene.DispatchTriggerEnter(b, a);
    }

    template <class T> T& Service(const char* tag) {
        engine::GameObject& o = scene.CreateGameObject(tag);
        o.SetTag(tag);
        return o.AddComponent<T>();
    }

    engine::GameObject& ShapeTemplate(const char* name, Shapes type, engine::MeshKind mesh) {
        engine::GameObject& t = scene.CreateTemplate(name);
        t.SetTag("Shape");
        t.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& collider = t.AddComponent<engine::CircleCollider>();
        collider.SetRadius(1.f);
        auto& logic = t.AddComponent<ShapeLogic>();
        auto& damage = t.AddComponent<ShapeTakeDamage>();
        damage.shape = type;
        engine::GameObject& meshObject = scene.CreateGameObject("Mesh", &t.transform());
        auto& renderer = meshObject.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        auto& enabler = meshObject.AddComponent<ShapeEnabler>();
        enabler.shapeLogic = &logic;
        enabler.shapeTakeDamage = &damage;
        enabler.thisCollider = &collider;
        engine::GameObject& bar = scene.CreateGameObject("HealthBar", &t.transform());
        engine::GameObject& fill = scene.CreateGameObject("Fill", &bar.transform());
        damage.healthCanvas = &bar;
        damage.healthBar = &fill.transform();
        damage.shapeRenderer = &renderer;
        logic.thisMesh = &meshObject.transform();
        return t;
    }

    engine::GameObject& DiamondTemplate() {
        engine::GameObject& t = scene.CreateTemplate("Diamond");
        t.SetTag("Diamond");
        t.transform().SetPosition({0.f, 1.5f, 0.f});
        t.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& collider = t.AddComponent<engine::CircleCollider>();
        collider.SetRadius(0.8f);
        auto& logic = t.AddComponent<DiamondLogic>();
        t.AddComponent<engine::MeshRenderer>().mesh = engine::MeshKind::Octahedron;
        auto& enabler = t.AddComponent<DiamondEnabler>();
        enabler.diamondLogic = &logic;
        enabler.thisCollider = &collider;
        return t;
    }

    /// A tank at (x, z): the player's (tag "Player") or a bot's (tag "Enemy", listed in the
    /// bot service), with `triangles` and `squares` drones under a "Drones" child.
    TestTank Tank(const std::string& name, bool player, float x, float z, int triangles = 0,
                  int squares = 0) {
        TestTank t;
        t.root = &scene.CreateGameObject(name);
        t.root->transform().SetPosition({x, 1.f, z});
        t.hub = &t.root->AddComponent<AllReferencesManager>();
        t.root->AddComponent<engine::Rigidbody>();
        t.stats = &t.root->AddComponent<StatsManager>();
        t.upgrades = &t.root->AddComponent<UpgradeManager>();
        t.mobs = &t.root->AddComponent<MobGeneratingManager>();
        if (!player) {
            t.ai = &t.root->AddComponent<AIMovement>();
            t.ai->notInteraclive = true;
            bots->EnemiesAI[name] = t.ai;
        }
        WireTankHub(*t.hub);
        t.body = &scene.CreateGameObject("Body", &t.root->transform());
        t.body->SetTag(player ? "Player" : "Enemy");
        auto& c = t.body->AddComponent<engine::CircleCollider>();
        c.SetRadius(2.f);
        t.collider = &c;
        t.body->AddComponent<TriggerDetection>().localReferencesManager = t.hub;
        t.drones = &scene.CreateGameObject("Drones", &t.root->transform()).transform();
        for (int i = 0; i < triangles + squares; ++i) {
            bool triangle = i < triangles;
            engine::GameObject& d = scene.CreateGameObject(triangle ? "Triangle" : "Square", t.drones);
            d.SetTag(triangle ? "MobTriangle" : "MobSquare");
            d.AddComponent<engine::CircleCollider>().SetRadius(0.6f);
            d.AddComponent<BulletLogic>().localReferencesManager = t.hub;
            d.AddComponent<MobMovement>().localReferencesManager = t.hub;
            d.SetActive(false);
            (triangle ? t.mobs->mobTriangles : t.mobs->mobSquares).push_back(&d);
        }
        if (player) {
            rules->player = &t.root->transform();
            rules->playerReferencesManager = t.hub;
        }
        return t;
    }

    /// After Start: gives the tank a full, known health pool and its role flags.
    static void Arm(TestTank& t, bool player, float health = 1000.f) {
        t.root->SetActive(true); // the match rules switch the player's tank off until Play
        t.hub->isPlayer = player;
        t.hub->isAI = !player;
        t.stats->health = health;
        t.stats->isDead = false;
        t.stats->neverDie = false;
    }

    /// A bullet of `owner` at (x, z), registered in the match registry, active, with `budget`.
    BulletLogic& Bullet(TestTank& owner, float x, float z, float budget) {
        engine::GameObject& b = scene.CreateGameObject("bullet");
        int id = rules->GetNextBulletID();
        b.SetName(std::to_string(id));
        b.SetTag("Bullet");
        b.transform().SetPosition({x, 1.f, z});
        b.AddComponent<engine::CircleCollider>().SetRadius(0.5f);
        auto& logic = b.AddComponent<BulletLogic>();
        logic.localReferencesManager = owner.hub;
        rules->AddBullet(b.name(), BulletInfo(&b, id));
        logic.penetration = budget;
        logic.penetrationEaten = 0.f;
        return logic;
    }

    /// The first shape of `type` in the registry, by name.
    ShapeValues Shape(const std::string& name) {
        auto it = shapes->ShapesValues.find(name);
        return it == shapes->ShapesValues.end() ? ShapeValues{} : it->second;
    }
    static engine::Collider& ColliderOf(engine::Component& c) {
        return *c.gameObject().GetComponent<engine::Collider>();
    }
};

} // namespace arenatest
