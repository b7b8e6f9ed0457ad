// Cost of one frame of the match while the player's tank fires without pause, headless: a one-barrel
// class, the six-way mine ring and the nine-barrel burst, reloading five times a second, with
// no bots so nothing ends the stream. Shows what a crowd of pooled bullets costs to fly, cull and
// retire. Counters: bullets in flight, bullets in the pool, volleys per second, heap allocations
// per frame.
#include "app/scenes/MatchScene.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/Ui_Manager.h"
#include "game/weapons/BulletPoolManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr std::array<const char*, 3> kClasses{"Mote", "Crystal", "Sunburst"};

template <class T> T* Service(Scene& scene, const char* tag) {
    GameObject* o = scene.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

void BM_BulletStream(benchmark::State& state) {
    const std::string className = kClasses[static_cast<std::size_t>(state.range(0))];
    const bench::MatchBenchData data(state, /*autoplay=*/false);
    if (!data.loaded()) return;
    {
        Scene scene("MainScene", 1);
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        if (auto* bots = Service<polytank::AIEnemies_Manager>(scene, "AIEnemies_Manager"))
            bots->enemyNumber = 0;
        scene.EndBuild();
        const float dt = 1.f / 60.f;
        scene.Tick(dt);
        scene.EndFrame();
        // The match opens on the main menu: start it, as Play does, so the tank is out and firing.
        if (auto* menus = Service<polytank::Ui_Manager>(scene, "Ui_Manager")) menus->StartMatchAtOnce();

        auto* rules = Service<polytank::GameController>(scene, "GameController");
        polytank::AllReferencesManager* hub = rules ? rules->playerReferencesManager : nullptr;
        polytank::BaseUpgrade* chosen = nullptr;
        if (rules)
            for (polytank::BaseUpgrade& c : rules->baseUpgrades)
                if (c.name == className) chosen = &c;
        auto* pool = Service<polytank::BulletPoolManager>(scene, "BulletPoolManager");
        if (!hub || !hub->playerMovement || !hub->statsManager || !hub->shootManager || !chosen || !pool) {
            state.SkipWithError("the match has no player, class or bullet pool to measure");
            return;
        }
        hub->upgradeManager->SetBaseUpgrade(chosen);
        hub->statsManager->_reload += 5.f - hub->statsManager->reload();
        hub->playerMovement->autoFire = true;
        // Three seconds of fire first, so the stream is at its steady length and the pool has grown.
        for (int i = 0; i < 180; ++i) {
            scene.Tick(dt);
            scene.EndFrame();
        }

        std::uint64_t frames = 0;
        const int volleysBefore = hub->shootManager->volleysFired;
        const std::uint64_t before = AllocationCounter::count();
        for (auto _ : state) {
            scene.Tick(dt);
            scene.EndFrame();
            ++frames;
        }
        const std::uint64_t allocations = AllocationCounter::count() - before;
        const double seconds = static_cast<double>(frames) * dt;
        state.counters["bullets_in_flight"] = pool->CountInFlight();
        state.counters["bullets_pooled"] = pool->CountPooled();
        state.counters["volleys_per_s"] =
            seconds > 0.0 ? (hub->shootManager->volleysFired - volleysBefore) / seconds : 0.0;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
}
BENCHMARK(BM_BulletStream)
    ->DenseRange(0, static_cast<int>(kClasses.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
