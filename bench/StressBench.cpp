// Frame cost of the stress scenarios, headless at 60 frames per second after ten simulated
// seconds of warm-up: 1,000, 5,000 and 10,000 drifting shapes at one density with no tanks, and
// 100 bots at level 45 all playing and always firing among 500 shapes. Every object is
// simulated wherever it is, so the cost per object shows whether the frame stays flat as the
// arena grows. Counters: CPU nanoseconds per object per frame (thread time, as the headless
// report counts it), bullets in flight, heap allocations per frame. The shapes' update pass is
// also timed alone.
#include "app/Options.h"
#include "app/autoplay/Autoplayer.h"
#include "app/scenarios/StressScenes.h"
#include "app/scenes/MatchScene.h"

#include "game/core/ServiceLookup.h"
#include "game/weapons/BulletPoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/diagnostics/ThreadCpuClock.h"
#include "engine/input/Input.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;
constexpr int kWarmupFrames = 600;

/// Builds a stress scene with `build`, warms it up and times its frames; `objects` divides the
/// per-frame cost into a cost per object.
void RunStress(benchmark::State& state, const std::function<void(Scene&)>& build, bool autoplay,
               double objects) {
    const bench::MatchBenchData data(state, autoplay);
    if (!data.loaded()) return;
    {
        Scene scene(app::kMatchSceneName, 1);
        scene.BeginBuild();
        build(scene);
        scene.EndBuild();
        auto frame = [&scene, autoplay] {
            InputState& in = Input::State();
            in.BeginFrame();
            if (autoplay) app::Autoplayer::DriveScene(scene, in);
            scene.Tick(kDt);
        };
        for (int i = 0; i < kWarmupFrames; ++i)
            frame();
        std::uint64_t frames = 0;
        const std::uint64_t allocBefore = AllocationCounter::count();
        const double cpuBefore = ThreadCpuClock::Seconds();
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const double cpu = ThreadCpuClock::Seconds() - cpuBefore;
        const std::uint64_t allocations = AllocationCounter::count() - allocBefore;
        if (frames > 0) {
            const double perFrame = cpu / static_cast<double>(frames);
            state.counters["cpu_ms_per_sim_s"] = perFrame * 1000.0 / kDt;
            state.counters["ns_per_object"] = perFrame * 1e9 / objects;
            state.counters["allocs_per_frame"] =
                static_cast<double>(allocations) / static_cast<double>(frames);
        }
        if (auto* pool = polytank::FindService<polytank::BulletPoolManager>(scene, "BulletPoolManager"))
            state.counters["bullets_in_flight"] = pool->CountInFlight();
    }
}

void BM_StressShapes(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    RunStress(
        state, [shapes](Scene& scene) { app::BuildStressShapes(scene, shapes); }, false, shapes);
}
BENCHMARK(BM_StressShapes)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The shapes' update pass alone (each shape's drift, move and spin) in frames otherwise run
/// as usual: CPU nanoseconds per shape per pass.
void BM_DriftPass(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    const bench::MatchBenchData data(state, false);
    if (!data.loaded()) return;
    Scene scene(app::kMatchSceneName, 1);
    scene.BeginBuild();
    app::BuildStressShapes(scene, shapes);
    scene.EndBuild();
    for (int i = 0; i < kWarmupFrames; ++i)
        scene.Tick(kDt);
    double inPass = 0;
    std::uint64_t passes = 0;
    for (auto _ : state) {
        scene.BeginFrame(kDt);
        scene.RunFixedSteps();
        const double before = ThreadCpuClock::Seconds();
        scene.RunUpdate();
        const double spent = ThreadCpuClock::Seconds() - before;
        state.SetIterationTime(spent);
        inPass += spent;
        ++passes;
        scene.RunRoutines();
        scene.RunTweens();
        scene.RunLateUpdate();
        scene.RunVisibility();
        scene.EndFrame();
    }
    if (passes > 0) state.counters["ns_per_shape"] = inPass * 1e9 / static_cast<double>(passes) / shapes;
}
BENCHMARK(BM_DriftPass)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StressBots(benchmark::State& state) {
    RunStress(state, app::BuildStressBots, true, 100.0);
}
BENCHMARK(BM_StressBots)->Unit(benchmark::kMicrosecond);

} // namespace
