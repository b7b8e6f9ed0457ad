// Cost of one frame of the single-player match, headless: the default arena (150 shapes, 24
// gems, the bots and the player's tank) and the same arena with ten times its shapes.
// Counters: shapes in play, shapes on screen (simulated), heap allocations per frame.
#include "app/match/MatchScene.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/Shapes_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine;

void BM_MatchFrame(benchmark::State& state) {
    const int shapeFactor = static_cast<int>(state.range(0));
    Log::SetMinimumLevel(Log::Level::Error);
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    PlayerPrefs::Use(store.get());
    std::string error;
    if (!app::LoadMatchData(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Scene scene("MainScene", 1);
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        if (GameObject* o = scene.FindWithTag("Shapes_Manager"))
            if (auto* shapes = o->GetComponent<polytank::Shapes_Manager>())
                shapes->startShapes *= shapeFactor;
        scene.EndBuild();
        const float dt = 1.f / 60.f;
        for (int i = 0; i < 120; ++i) {
            scene.Tick(dt);
            scene.EndFrame();
        }
        std::uint64_t frames = 0;
        const std::uint64_t before = AllocationCounter::count();
        for (auto _ : state) {
            scene.Tick(dt);
            scene.EndFrame();
            ++frames;
        }
        const std::uint64_t allocations = AllocationCounter::count() - before;
        auto* shapes = scene.FindWithTag("Shapes_Manager")->GetComponent<polytank::Shapes_Manager>();
        int onScreen = 0;
        for (const auto& [name, v] : shapes->ShapesValues)
            if (v.shapeLogic && v.shapeLogic->enabled()) ++onScreen;
        state.counters["shapes"] = static_cast<double>(shapes->ShapesValues.size());
        state.counters["shapes_on_screen"] = onScreen;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_MatchFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
