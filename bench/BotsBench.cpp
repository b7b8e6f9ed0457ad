// Frame cost of a whole match as the number of bots grows: 20 (about the game's 18), 50 and 100
// bots in the same 100 x 100 arena, headless at 60 frames per second, after ten seconds of play
// so pools and routines are warm. Bots near the player play in full, the rest progress in the
// background, so the cost should grow far slower than the count.
// Counters: bots playing in full, bot deaths per second of play, heap allocations per frame.
#include "app/scenes/MatchScene.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

void BM_MatchFrameWithBots(benchmark::State& state) {
    // Loaded first, so building the scene does not read the file again over the count set here.
    const bench::MatchBenchData data(state, /*autoplay=*/false);
    if (!data.loaded()) return;
    const polytank::MatchTuning saved = app::CurrentMatchTuning();
    app::CurrentMatchTuning().bots.enemyNumber = static_cast<int>(state.range(0));
    {
        Scene scene(app::kMatchSceneName, 3);
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        scene.EndBuild();
        const float dt = 1.f / 60.f;
        for (int i = 0; i < 600; ++i)
            scene.Tick(dt);
        auto* spawner = scene.FindObjectOfType<polytank::AIEnemies_Manager>(true);
        const int deathsBefore = spawner ? spawner->deaths : 0;
        const std::uint64_t allocBefore = AllocationCounter::count();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            scene.Tick(dt);
            ++frames;
        }
        const std::uint64_t allocations = AllocationCounter::count() - allocBefore;
        int playing = 0;
        if (spawner)
            for (const polytank::AIMovement* ai : spawner->enemiesInOrder)
                playing += ai->canPlay ? 1 : 0;
        state.counters["playing"] = playing;
        state.counters["deaths_per_s"] =
            spawner ? static_cast<double>(spawner->deaths - deathsBefore) / (static_cast<double>(frames) * dt)
                    : 0.0;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    }
    app::CurrentMatchTuning() = saved;
}
BENCHMARK(BM_MatchFrameWithBots)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
