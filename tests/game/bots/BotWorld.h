#pragma once
// A headless arena for the bot tests: the match rules, a 100 x 100 floor with its bounds, an
// in-memory store, a bot template with just the tank components the bots use (hub, rigid body,
// stats, experience, cannons, drones, visibility, controller, a child body collider tagged
// "Enemy" and a "Mesh"/"Bodies"/"Default" body), and helpers for players, shapes and bots.

#include "game/arena/VisibilityManager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/TankWiring.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"

#include <memory>
#include <string>

namespace bots_test {

using namespace engine;
using namespace polytank;

constexpr int kTankLayer = 8;
constexpr int kShapeLayer = 9;

struct BotWorld {
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    Scene scene;
    GameController* gc = nullptr;
    GameValues_Manager* gv = nullptr;
    GameObject* botTemplate = nullptr;

    explicit BotWorld(std::uint64_t seed = 7) : scene("MainScene", seed) {
        Log::SetMinimumLevel(Log::Level::Error);
        PlayerPrefs::Use(store.get());
        scene.MakeCurrent();
        scene.BeginBuild();
        GameObject& rules = scene.CreateGameObject("GameController");
        rules.SetTag("GameController");
        gc = &rules.AddComponent<GameController>();
        BaseUpgrade root;
        root.name = "Mote";
        BaseUpgrade drones;
        drones.name = "Locus";
        drones.parent = "Nowhere"; // not in the tree: only tests take it on purpose
        drones.cannonType = CannonType::MOB_GENERATING_CANNONS;
        gc->baseUpgrades = {root, drones};
        gc->shapesLayer = LayerMask((1u << kShapeLayer) | (1u << kTankLayer));
        gc->huntDistance = 20.f;

        GameObject& floor = scene.CreateGameObject("Floor");
        floor.transform().SetLocalPosition({0.f, -0.5f, 0.f});
        floor.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
        floor.AddComponent<MeshRenderer>().mesh = MeshKind::Cube;
        GameObject& values = scene.CreateGameObject("GameValues_Manager");
        values.SetTag("GameValues_Manager");
        gv = &values.AddComponent<GameValues_Manager>();
        gv->floor = &floor.transform();
        gv->floorSize = 100.f;
        gv->heightSpawn = 0.5f;
        gv->spawnMask = LayerMask((1u << kShapeLayer) | (1u << kTankLayer));
        scene.EndBuild();
        botTemplate = &BuildTemplate();
    }
    ~BotWorld() { PlayerPrefs::Use(nullptr); }

    /// The bot template, as the match scene lays a bot out.
    GameObject& BuildTemplate() {
        GameObject& t = scene.CreateTemplate("Enemy");
        t.SetLayer(kTankLayer);
        auto& hub = t.AddComponent<AllReferencesManager>();
        auto& rb = t.AddComponent<Rigidbody>();
        rb.mass = 1.f;
        rb.drag = 2.f;
        t.AddComponent<StatsManager>();
        t.AddComponent<UpgradeManager>();
        t.AddComponent<ShootManager>();
        t.AddComponent<MobGeneratingManager>();
        t.AddComponent<VisibilityManager>();
        t.AddComponent<AIMovement>();
        GameObject& body = scene.CreateGameObject("Body", &t.transform());
        body.SetTag("Enemy");
        body.SetLayer(kTankLayer);
        body.AddComponent<CircleCollider>().SetRadius(0.5f);
        GameObject& mesh = scene.CreateGameObject("Mesh", &t.transform());
        GameObject& bodies = scene.CreateGameObject("Bodies", &mesh.transform());
        scene.CreateGameObject("Default", &bodies.transform()).AddComponent<MeshRenderer>().mesh =
            MeshKind::Sphere;
        for (const char* skin : {"Crimson", "Facet"}) {
            GameObject& b = scene.CreateGameObject(skin, &bodies.transform());
            b.AddComponent<MeshRenderer>();
            b.SetActive(false);
        }
        WireTankHub(hub, {&mesh.transform(), &mesh.transform(), &mesh.transform()});
        return t;
    }

    /// A live bot at (x, z), simulated in full, reset to level 1 of the root class.
    AIMovement& Bot(float x, float z, const std::string& name = "Bot") {
        GameObject& o = scene.Instantiate(*botTemplate, Vector3(x, 0.5f, z), Quat::Identity());
        o.SetName(name);
        AIMovement& ai = *o.GetComponent<AIMovement>();
        ai.referencesManager->upgradeManager->Reset();
        ai.referencesManager->statsManager->Reset();
        return ai;
    }

    /// A player's tank at (x, z) registered with the match rules, at `level`.
    AllReferencesManager& Player(float x, float z, int level = 1) {
        scene.BeginBuild();
        GameObject& p = scene.CreateGameObject("Player");
        p.SetTag("Player");
        p.transform().SetPosition({x, 0.5f, z});
        auto& hub = p.AddComponent<AllReferencesManager>();
        auto& um = p.AddComponent<UpgradeManager>();
        p.AddComponent<PlayerMovement>();
        WireTankHub(hub);
        scene.EndBuild();
        um.level = level;
        gc->player = &p.transform();
        gc->playerReferencesManager = &hub;
        return hub;
    }

    /// A shape's trigger collider at (x, z).
    GameObject& Shape(float x, float z, const std::string& name = "Cube") {
        GameObject& s = scene.CreateGameObject(name);
        s.SetTag("Shape");
        s.SetLayer(kShapeLayer);
        s.transform().SetPosition({x, 0.5f, z});
        s.AddComponent<CircleCollider>().SetRadius(0.5f);
        return s;
    }

    /// A spawner over `count` bots copied from the template, created as the match creates it.
    AIEnemies_Manager& Spawner(int count, float minDistance = 20.f) {
        scene.BeginBuild();
        GameObject& o = scene.CreateGameObject("AIEnemies_Manager");
        o.SetTag("AIEnemies_Manager");
        auto& spawner = o.AddComponent<AIEnemies_Manager>();
        spawner.gameController = gc;
        spawner.gameValues_Manager = gv;
        spawner.Enemy = botTemplate;
        spawner.enemyNumber = count;
        spawner.minSpawnEnemyDistance = minDistance;
        spawner.possibilityBodies = 0.f;
        spawner.EnemiesColor = {Color32(200, 40, 40), Color32(40, 200, 40)};
        return spawner;
    }
    /// Runs the spawner's creation (bots created and placed).
    void StartSpawner() { scene.EndBuild(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(0.02f);
    }
};

} // namespace bots_test
