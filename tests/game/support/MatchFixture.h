#pragma once
// A headless match scene with just the rules, the arena and the shared tank, plus a player's
// tank and bots copied from it. Tests pick the class tree; lives start as a spawn starts them.

#include "app/scenes/MatchBuilders.h"

#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/TankWiring.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

/// A root class of every default stat with 100 base health, two stage-1 classes, a chain of
/// stage-2 and stage-3 classes under the first, and a leaf under the second; two buffs.
inline polytank::ClassCatalogue SmallTree() {
    polytank::ClassCatalogue c;
    auto add = [&](const char* name, const char* parent) {
        polytank::BaseUpgrade bu;
        bu.name = name;
        bu.parent = parent;
        bu.title = name;
        bu.maxHealth = 100;
        c.classes.push_back(bu);
        c.cannons.push_back({polytank::CannonSpec{}});
    };
    add("Mote", "");
    add("Ray", "Mote");
    add("Strobe", "Mote");
    add("Streak", "Ray");
    add("Meridian", "Streak");
    polytank::BuffInfo damage;
    damage.ID = 1;
    damage.title = "Damage";
    damage.type = polytank::BuffType::DAMAGE;
    damage.bulletDamage = 0.5f;
    polytank::BuffInfo health;
    health.ID = 2;
    health.title = "Health";
    health.type = polytank::BuffType::HEALTH;
    health.maxHealth = 0.5f;
    c.buffs = {damage, health};
    return c;
}

/// The scene and its tanks; MatchFixture makes it a test fixture.
struct MatchWorld {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    polytank::ClassCatalogue catalogue = SmallTree();
    std::unique_ptr<engine::Scene> scene;
    polytank::GameController* gc = nullptr;
    polytank::GameValues_Manager* arena = nullptr;
    engine::GameObject* tankTemplate = nullptr;

    MatchWorld() {
        engine::PlayerPrefs::Use(store.get());
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
    }
    ~MatchWorld() {
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }

    /// Builds the rules, the arena and the tank template from `catalogue`.
    void Build(std::uint64_t seed = 1, const char* sceneName = "MainScene") {
        scene = std::make_unique<engine::Scene>(sceneName, seed);
        scene->BeginBuild();
        app::MatchContext ctx{*scene, catalogue, seed};
        app::BuildServices(ctx);
        app::BuildTankTemplate(ctx);
        gc = ctx.gameController;
        arena = ctx.gameValues;
        tankTemplate = ctx.tankTemplate;
        scene->EndBuild();
    }

    /// A tank copied from the template with a player's or a bot's controller (or none).
    enum class Role { Player, Bot, None };
    polytank::AllReferencesManager& MakeTank(Role role, const std::string& name = "Tank") {
        // Built as the scene builder does, so the hub awakes after its controller is in place.
        scene->BeginBuild();
        engine::GameObject& tank = scene->Instantiate(*tankTemplate);
        tank.SetName(name);
        auto* hub = tank.GetComponent<polytank::AllReferencesManager>();
        if (role == Role::Player) {
            tank.AddComponent<polytank::PlayerMovement>();
            gc->playerReferencesManager = hub;
        } else if (role == Role::Bot) {
            tank.AddComponent<polytank::AIMovement>();
        }
        polytank::WireTankHub(*hub);
        scene->EndBuild();
        return *hub;
    }

    /// Starts a life as a spawn does: permanent levels, root class, full health.
    static void StartLife(polytank::AllReferencesManager& hub) {
        hub.statsManager->SetUpgradeLevels();
        hub.upgradeManager->Reset();
        hub.statsManager->Reset();
        hub.statsManager->ResetDead();
    }

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            scene->Tick(dt);
    }
};

struct MatchFixture : ::testing::Test, MatchWorld {};

} // namespace testsupport
