// Start-up, in the game's own order: from launch (the data checked, the scenes registered) to
// the first frame of the loading scene, then from that frame to the first frame of the main
// scene, loaded in the background one step per frame at 60 frames a second. The terms are
// already accepted, so the load starts after the loading scene's 1.5 s pause, which the
// simulated clock passes at no wall-clock cost. Counters: frames the load took (the pause's
// included), the longest load step in ms (it must stay well inside one frame), and the wall
// time the load's own steps took, and each step's milliseconds.
#include "app/Options.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/LoadingSceneBuilder.h"
#include "app/scenes/MatchScene.h"

#include "game/persistence/Prefs_Saves.h"

#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Launch to the loading scene's first frame.
void StartToFirstFrame(Runner& runner, std::string& error) {
    app::LoadMatchData(error);
    SceneManager::Reset();
    app::RegisterGameScenes();
    SceneManager::LoadNow(app::kLoadingSceneName, 1);
    runner.Frame(1.f / 60.f);
}

struct Run {
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    NullPlatform platform;
    Run() {
        Log::SetMinimumLevel(Log::Level::Error);
        PlayerPrefs::Use(store.get());
        polytank::Prefs_Saves::SaveTermsAccepted(true);
        app::SetCurrentOptions(app::Options{});
        Input::State() = InputState{};
    }
    ~Run() {
        SceneManager::Reset();
        PlayerPrefs::Use(nullptr);
    }
};

void BM_StartUp_LaunchToFirstFrame(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        Runner runner(run.platform);
        std::string error;
        StartToFirstFrame(runner, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(SceneManager::GetActiveScene());
    }
}
BENCHMARK(BM_StartUp_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartUp_FirstFrameToMainScene(benchmark::State& state) {
    Run run;
    double frames = 0, longestStepMs = 0, stepsMs = 0;
    std::vector<SceneLoadTiming> steps;
    for (auto _ : state) {
        state.PauseTiming();
        Runner runner(run.platform);
        std::string error;
        StartToFirstFrame(runner, error);
        state.ResumeTiming();
        int n = 0;
        while (SceneManager::GetActiveScene()->name() != app::kMatchSceneName && n < 600) {
            runner.Frame(1.f / 60.f);
            ++n;
        }
        runner.Frame(1.f / 60.f); // the main scene's first frame
        state.PauseTiming();
        if (SceneManager::GetActiveScene()->name() != app::kMatchSceneName) {
            state.SkipWithError("the main scene did not load within ten seconds");
            return;
        }
        frames = n + 1;
        longestStepMs = stepsMs = 0;
        for (const SceneLoadTiming& t : SceneManager::LastLoadTimings()) {
            longestStepMs = std::max(longestStepMs, t.seconds * 1000.0);
            stepsMs += t.seconds * 1000.0;
        }
        steps = SceneManager::LastLoadTimings();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["load_steps_ms"] = stepsMs;
    // Each step's share, from the last load: what the main scene's step weights quote.
    for (const SceneLoadTiming& t : steps)
        state.counters["ms:" + t.step] = t.seconds * 1000.0;
}
BENCHMARK(BM_StartUp_FirstFrameToMainScene)->Unit(benchmark::kMillisecond);

} // namespace
