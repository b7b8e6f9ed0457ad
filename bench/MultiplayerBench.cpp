// Cost of one frame of the multiplayer scene, headless, with the autoplayer farming the
// authority's world; and of the authority's own operations as its world grows. Counters: what
// the authority did per simulated second, heap allocations per frame.
#include "app/Options.h"
#include "app/autoplay/MultiplayerPilot.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MultiplayerScene.h"

#include "game/multiplayer/ServerTest.h"
#include "game/multiplayer/ServerWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/input/Input.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

void BM_MultiplayerFrame(benchmark::State& state) {
    const bench::MatchBenchData data(state, /*autoplay=*/true);
    if (!data.loaded()) return;
    {
        Scene scene(app::kMultiplayerSceneName, 1);
        scene.BeginBuild();
        app::BuildMultiplayerScene(scene);
        scene.EndBuild();
        const float dt = 1.f / 60.f;
        auto frame = [&scene, dt] {
            InputState& in = Input::State();
            in.BeginFrame();
            app::MultiplayerPilot::DriveScene(scene, in);
            scene.Tick(dt);
            scene.EndFrame();
        };
        for (int i = 0; i < 120; ++i)
            frame();
        const polytank::ServerWorld& world = polytank::ServerTest::INSTANCE->world;
        const int movesBefore = world.moves;
        std::uint64_t frames = 0;
        const std::uint64_t before = AllocationCounter::count();
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const std::uint64_t allocations = AllocationCounter::count() - before;
        const double seconds = static_cast<double>(frames) * dt;
        state.counters["authority_moves_per_s"] = seconds > 0.0 ? (world.moves - movesBefore) / seconds : 0.0;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
}
BENCHMARK(BM_MultiplayerFrame)->Unit(benchmark::kMicrosecond);

// One hit on a shape and one diamond taken, in a world of N records on 2N positions: the
// authority finds records and positions by linear search, so this shows where that stops
// being free.
void BM_AuthorityHitAndPickup(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    polytank::ServerWorld world;
    world.shapesNumber = records;
    world.diamondsNumber = records / 4 + 1;
    world.positionsNumber = 2 * (world.shapesNumber + world.diamondsNumber);
    world.distance = 0.5f;
    world.floorBoundary = 200.f;
    std::string error;
    if (!world.Create(3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) {
        world.TakeDamageShape(i % world.shapesNumber, 4.f);
        world.ExchangeDiamondPosition(i % world.diamondsNumber);
        ++i;
    }
    state.counters["positions"] = world.positionsNumber;
}
BENCHMARK(BM_AuthorityHitAndPickup)->Arg(13)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);

} // namespace
