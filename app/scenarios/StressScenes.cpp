#include "app/scenarios/StressScenes.h"

#include "app/Options.h"
#include "app/Scenario.h"
#include "app/autoplay/Autoplayer.h"
#include "app/reports/ArenaCensus.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/MatchSession.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/BulletPoolManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

using namespace engine;

namespace {

constexpr float kUnitsPerShape = 446.f * 446.f / 1000.f; // floor area per stress shape
constexpr int kStressBots = 100;
constexpr int kStressBotShapes = 500;
constexpr float kStressBotFloor = 315.f;
constexpr int kStressLevel = 45; // three classes deep
// 100 bots with up to eleven barrels firing without pause keep some 3,000 bullets in flight
// (3,650 at the busiest): the pool is made this large before play, so it never grows.
constexpr int kStressBullets = 4500;

/// Keeps stress/bots at its load: once the match runs, the player and every bot below level
/// 45 are raised to it (a bot takes a class at 15, 30 and 45), once a second, so respawned bots
/// rejoin at full strength; and every bot in play that has no target fires anyway. Records
/// the bullets in flight once a second for the report.
class StressDirector : public Component {
    POLY_COMPONENT(StressDirector)
public:
    int samples = 0;
    double bulletsInFlight = 0.0; // sum over the samples
    int bulletsInFlightMax = 0;

    // After the bots' own physics step logic, so a bot that chose not to fire this step does.
    int ExecutionOrder() const override { return 100; }

protected:
    void Start() override {
        bots_ = polytank::FindService<polytank::AIEnemies_Manager>(scene(), "AIEnemies_Manager");
        pool_ = polytank::FindService<polytank::BulletPoolManager>(scene(), "BulletPoolManager");
        session_ = scene().FindObjectOfType<polytank::MatchSession>(true);
    }

    void Update() override {
        const float now = Time::time();
        if (now < nextCheck_) return;
        nextCheck_ = now + 1.f;
        if (pool_) {
            const int flying = pool_->CountInFlight();
            bulletsInFlight += flying;
            bulletsInFlightMax = std::max(bulletsInFlightMax, flying);
            ++samples;
        }
        // The player first: a bot's level is capped by the player's.
        if (session_ && session_->playerHub) RaiseToStressLevel(session_->playerHub->upgradeManager);
        if (bots_)
            for (polytank::AIMovement* bot : bots_->enemiesInOrder)
                if (bot->gameObject().activeInHierarchy() && bot->referencesManager)
                    RaiseToStressLevel(bot->referencesManager->upgradeManager);
    }

    void FixedUpdate() override {
        if (!bots_) return;
        for (polytank::AIMovement* bot : bots_->enemiesInOrder)
            if (bot->canPlay && bot->currentStage == polytank::MovementStages::NORMAL &&
                bot->gameObject().activeInHierarchy())
                bot->Shoot();
    }

private:
    static void RaiseToStressLevel(polytank::UpgradeManager* um) {
        if (um && um->level < kStressLevel) um->Debug_EarnLevel(kStressLevel - um->level);
    }

    polytank::AIEnemies_Manager* bots_ = nullptr;
    polytank::BulletPoolManager* pool_ = nullptr;
    const polytank::MatchSession* session_ = nullptr;
    float nextCheck_ = 0.5f; // seconds; the match has started by then
};

int StressShapeCount(int asked) {
    if (asked > 0) return asked;
    const int fromOptions = CurrentOptions().shapes;
    return fromOptions > 0 ? fromOptions : kStressShapesDefault;
}

} // namespace

float StressFloorSize(int shapes) {
    return std::round(std::sqrt(static_cast<float>(std::max(shapes, 1)) * kUnitsPerShape));
}

void BuildStressShapes(Scene& scene, int shapes) {
    shapes = StressShapeCount(shapes);
    polytank::MatchTuning tuning = CurrentMatchTuning();
    tuning.arena.floorSize = StressFloorSize(shapes);
    tuning.shapes.startShapes = shapes;
    tuning.diamonds.startDiamond = 0;
    tuning.bullets.startNumber = 0;
    tuning.bots.enemyNumber = 0;
    // Only the arena: its rules and floor, the match camera over its middle, the shapes.
    MatchContext ctx{scene, MatchCatalogue(), scene.seed(), tuning, true};
    BuildServices(ctx);
    BuildPresentation(ctx);
    BuildArena(ctx);
}

void ReportStressShapes(Scene& scene, nlohmann::json& report) {
    ReportArena(scene, report);
    const auto* values = polytank::FindService<polytank::GameValues_Manager>(scene, "GameValues_Manager");
    report["stress"] = {{"floor", values ? values->floorSize : 0.f},
                        {"colliders", scene.physics().colliderCount()},
                        {"trigger_pairs", scene.physics().pairCount()},
                        {"renderers_visible", scene.render().visibleCount()}};
}

void BuildStressBots(Scene& scene) {
    polytank::MatchTuning tuning = CurrentMatchTuning();
    tuning.arena.floorSize = kStressBotFloor;
    tuning.shapes.startShapes = kStressBotShapes;
    tuning.bullets.startNumber = kStressBullets;
    tuning.bots.enemyNumber = kStressBots;
    BuildMatchSceneWith(scene, tuning, true);
    if (auto* rules = polytank::FindService<polytank::GameController>(scene, "GameController")) {
        // Every bot is simulated in full, wherever it is.
        rules->minAI = rules->maxAI = kStressBots;
        rules->maxDistance = rules->minDistance = 2.f * kStressBotFloor;
    }
    scene.CreateGameObject("StressDirector").AddComponent<StressDirector>();
}

void ReportStressBots(Scene& scene, nlohmann::json& report) {
    ReportMatch(scene, report);
    const auto* director = scene.FindObjectOfType<StressDirector>(true);
    const auto* bots = polytank::FindService<polytank::AIEnemies_Manager>(scene, "AIEnemies_Manager");
    int classesDeep = 0; // bots in play holding a third-stage class
    if (bots)
        for (const polytank::AIMovement* bot : bots->enemiesInOrder) {
            const polytank::AllReferencesManager* hub = bot->referencesManager;
            if (bot->gameObject().activeInHierarchy() && hub && hub->upgradeManager &&
                hub->upgradeManager->currentStage >= 3)
                ++classesDeep;
        }
    nlohmann::json stress = {{"bots_at_third_class", classesDeep},
                             {"colliders", scene.physics().colliderCount()},
                             {"trigger_pairs", scene.physics().pairCount()},
                             {"renderers_visible", scene.render().visibleCount()}};
    if (director && director->samples > 0) {
        stress["bullets_in_flight_mean"] =
            std::round(director->bulletsInFlight / director->samples * 10.0) / 10.0;
        stress["bullets_in_flight_max"] = director->bulletsInFlightMax;
    }
    report["stress"] = std::move(stress);
}

void RegisterStressScenarios() {
    RegisterScenario({kStressShapesScenario,
                      "drifting shapes at scale, no tanks, every shape simulated (--shapes N, default 1000)",
                      [](Scene& scene) { BuildStressShapes(scene); }, nullptr, ReportStressShapes,
                      LoadMatchData});
    RegisterScenario({kStressBotsScenario,
                      "100 bots at level 45, all playing and always firing, 500 shapes on a 315 x 315 floor",
                      BuildStressBots, Autoplayer::DriveScene, ReportStressBots, LoadMatchData});
}

} // namespace app
