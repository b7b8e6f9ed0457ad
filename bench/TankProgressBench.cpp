// Cost of a tank's progress: reading effective stats (what every shot, hit and physics step
// does) and a whole life of experience, from level 1 to 70 through the class tree, for bots.
// Both should allocate nothing once a tank has taken each class once.
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;
using polytank::AllReferencesManager;

/// The rules, the arena, a player at level 40 and `bots` bots, all from the shipped data.
struct Arena {
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    std::unique_ptr<Scene> scene;
    AllReferencesManager* player = nullptr;
    std::vector<AllReferencesManager*> bots;

    explicit Arena(int botCount) {
        PlayerPrefs::Use(store.get());
        Log::SetMinimumLevel(Log::Level::Error);
        std::string error;
        app::LoadMatchData(error);
        scene = std::make_unique<Scene>("MainScene", 1);
        scene->BeginBuild();
        app::MatchContext ctx{*scene, app::MatchCatalogue(), 1};
        app::BuildServices(ctx);
        app::BuildTankTemplate(ctx);
        auto make = [&](bool isPlayer) {
            GameObject& tank = scene->Instantiate(*ctx.tankTemplate);
            auto* hub = tank.GetComponent<AllReferencesManager>();
            if (isPlayer) {
                hub->playerMovement = &tank.AddComponent<polytank::PlayerMovement>();
                ctx.gameController->playerReferencesManager = hub;
            } else {
                hub->aiMovement = &tank.AddComponent<polytank::AIMovement>();
            }
            return hub;
        };
        player = make(true);
        for (int i = 0; i < botCount; ++i)
            bots.push_back(make(false));
        scene->EndBuild();
        player->upgradeManager->level = 40; // bots may grow to the top level
    }
    ~Arena() {
        scene.reset();
        PlayerPrefs::Use(nullptr);
        Log::SetMinimumLevel(Log::Level::Info);
    }
    static void Life(AllReferencesManager& hub) {
        hub.statsManager->SetUpgradeLevels();
        hub.upgradeManager->Reset();
        hub.statsManager->Reset();
        hub.statsManager->ResetDead();
        hub.upgradeManager->Debug_EarnLevel(69);
    }
};

void BM_BotStatReads(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (AllReferencesManager* bot : arena.bots)
        Arena::Life(*bot);
    const std::uint64_t before = AllocationCounter::count();
    float sum = 0.f;
    for (auto _ : state) {
        for (AllReferencesManager* bot : arena.bots) {
            const polytank::StatsManager& s = *bot->statsManager;
            sum +=
                s.maxHealth() + s.bulletDamage() + s.bulletSpeed() + s.timeBetweenSots() + s.movementSpeed();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 5);
}
BENCHMARK(BM_BotStatReads)->Arg(20)->Arg(200);

void BM_BotWholeLife(benchmark::State& state) {
    Arena arena(1);
    AllReferencesManager& bot = *arena.bots.front();
    // Warm up: every class's cannon record is built the first time the tank takes it.
    for (int i = 0; i < 50; ++i) {
        Arena::Life(bot);
        arena.scene->Tick(1.f / 60.f);
    }
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        Arena::Life(bot);
        // A frame after each life, as in a match: switched cannon sets leave the render list
        // to be compacted by the visibility pass.
        arena.scene->Tick(1.f / 60.f);
        benchmark::DoNotOptimize(bot.upgradeManager->exp);
    }
    state.counters["allocs_per_life"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(state.iterations());
    state.counters["level"] = bot.upgradeManager->level;
}
BENCHMARK(BM_BotWholeLife);

} // namespace
