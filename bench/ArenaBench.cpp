// Cost of one frame of the single-player match, headless, with the autoplayer playing the
// player's tank: the default arena (150 shapes, 24 gems, the bots) and the same arena with ten
// times its shapes. Counters: shapes in play, shapes on screen (simulated, the mean over the
// run), the player's level at the end, heap allocations per frame.
#include "app/Options.h"
#include "app/autoplay/Autoplayer.h"
#include "app/scenes/MatchScene.h"
#include "game/match/MatchSession.h"

#include "game/match/AllReferencesManager.h"
#include "game/tank/UpgradeManager.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/Shapes_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/input/Input.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine;

int ShapesOnScreen(const polytank::Shapes_Manager& shapes) {
    int n = 0;
    for (const auto& [name, v] : shapes.ShapesValues)
        if (v.shapeLogic && v.shapeLogic->enabled()) ++n;
    return n;
}

void BM_MatchFrame(benchmark::State& state) {
    const int shapeFactor = static_cast<int>(state.range(0));
    const bench::MatchBenchData data(state, /*autoplay=*/true);
    if (!data.loaded()) return;
    {
        Scene scene("MainScene", 1);
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        if (GameObject* o = scene.FindWithTag("Shapes_Manager"))
            if (auto* shapes = o->GetComponent<polytank::Shapes_Manager>())
                shapes->startShapes *= shapeFactor;
        scene.EndBuild();
        const float dt = 1.f / 60.f;
        // One frame as the headless run plays it: the autoplayer writes the controls first.
        auto frame = [&scene, dt] {
            InputState& in = Input::State();
            in.BeginFrame();
            app::Autoplayer::DriveScene(scene, in);
            scene.Tick(dt);
            scene.EndFrame();
        };
        for (int i = 0; i < 120; ++i)
            frame();
        auto* shapes = scene.FindWithTag("Shapes_Manager")->GetComponent<polytank::Shapes_Manager>();
        std::uint64_t frames = 0;
        double onScreen = 0.0;
        std::uint64_t samples = 0;
        const std::uint64_t before = AllocationCounter::count();
        for (auto _ : state) {
            frame();
            if (++frames % 60 == 0) {
                state.PauseTiming();
                onScreen += ShapesOnScreen(*shapes);
                ++samples;
                state.ResumeTiming();
            }
        }
        const std::uint64_t allocations = AllocationCounter::count() - before;
        const polytank::MatchSession* session = scene.FindObjectOfType<polytank::MatchSession>(true);
        if (session && session->playerHub && session->playerHub->upgradeManager)
            state.counters["player_level"] = session->playerHub->upgradeManager->level;
        state.counters["shapes"] = static_cast<double>(shapes->ShapesValues.size());
        state.counters["shapes_on_screen"] = samples ? onScreen / static_cast<double>(samples) : 0.0;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
}
BENCHMARK(BM_MatchFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
