#include "app/HeadlessRun.h"

#include "app/RunSetup.h"
#include "app/StopSignals.h"
#include "app/reports/FrameStats.h"
#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/diagnostics/ThreadCpuClock.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cmath>

namespace app {

bool RunHeadless(const Options& options, nlohmann::json& report, std::string& error) {
    using namespace engine;
    // From here a stop signal ends the run after its frame: it saves and reports as usual.
    StopSignals stopSignals;
    // A headless run never touches the player's saves unless a data directory is named.
    RunSetup setup;
    if (!SetUpRun(options, /*savesInMemoryUnlessNamed=*/true, setup, error)) return false;
    const Scenario* scenario = setup.scenario;

    NullPlatform platform;
    Application::SetPlatform(&platform);
    platform.inputHook = ScenarioInput(*scenario);
    SceneManager::LoadNow(StartSceneOf(*scenario), options.seed);

    const float dt = 1.f / 60.f;
    const auto frames = static_cast<std::size_t>(std::lround(options.seconds * 60.0));
    // CPU cost is taken once caches, pools and the arena have settled: after ten simulated
    // seconds, or half the run when it is shorter than twenty.
    const std::size_t cpuWarmup = std::min<std::size_t>(600, frames / 2);
    FrameStats stats(frames);
    FrameStats cpuStats(frames - cpuWarmup);
    Runner runner(platform);
    if (options.pauseAt >= 0.f) runner.ScheduleFocusLoss(options.pauseAt, 1.0);
    // Allocations count from a second after the last scene change: loading a scene builds it.
    std::size_t warmup = std::min<std::size_t>(60, frames);
    std::size_t scenesSeen = SceneManager::LoadedSceneNames().size();
    std::uint64_t allocAtWarmup = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    std::size_t ran = 0;
    for (; ran < frames && !StopSignals::Received(); ++ran) {
        if (SceneManager::LoadedSceneNames().size() != scenesSeen) {
            scenesSeen = SceneManager::LoadedSceneNames().size();
            warmup = std::min(ran + 60, frames);
        }
        if (ran == warmup) allocAtWarmup = AllocationCounter::count();
        const double cpu0 = ThreadCpuClock::Seconds();
        auto t0 = std::chrono::steady_clock::now();
        bool goOn = runner.Frame(dt);
        stats.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (ran >= cpuWarmup) cpuStats.Add(ThreadCpuClock::Seconds() - cpu0);
        if (!goOn) {
            ++ran;
            break;
        }
    }
    const std::uint64_t allocAtEnd = AllocationCounter::count();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    report = nlohmann::json::object();
    report["scenario"] = scenario->name;
    report["seed"] = options.seed;
    report["seconds"] = options.seconds;
    report["frames"] = ran;
    report["wall_seconds"] = round3(wall);
    report["frame_ms"] = {{"mean", round3(stats.meanMs())},
                          {"p50", round3(stats.QuantileMs(0.5))},
                          {"p99", round3(stats.QuantileMs(0.99))}};
    if (cpuStats.count() > 0) {
        // Milliseconds of CPU per second of simulated time: the frames' sum over their span.
        const double simulated = static_cast<double>(cpuStats.count()) * dt;
        report["cpu_ms_per_sim_second"] = round3(cpuStats.totalSeconds() * 1000.0 / simulated);
        report["frame_cpu_ms"] = {{"p50", round3(cpuStats.QuantileMs(0.5))},
                                  {"p99", round3(cpuStats.QuantileMs(0.99))}};
    }
    report["scenes_loaded"] = SceneManager::LoadedSceneNames();
    report["paused_seconds"] = round3(runner.pausedSeconds());
    if (AllocationCounter::active() && ran > warmup)
        report["allocations_per_frame"] =
            round3(static_cast<double>(allocAtEnd - allocAtWarmup) / (ran - warmup));
    if (scenario->report)
        if (Scene* s = SceneManager::GetActiveScene()) scenario->report(*s, report);
    if (StopSignals::Received()) report["stopped_by"] = StopSignals::ReceivedName();

    // A run that ends by running out of time saves as a quit would (a quit has told the scene
    // already).
    if (!Application::quitRequested())
        if (Scene* s = SceneManager::GetActiveScene()) s->BroadcastApplicationQuit();
    SceneManager::Reset();
    Application::SetPlatform(nullptr);
    PlayerPrefs::Save();
    PlayerPrefs::Use(nullptr);
    return true;
}

nlohmann::json WithoutTimings(nlohmann::json report) {
    report.erase("wall_seconds");
    report.erase("frame_ms");
    report.erase("cpu_ms_per_sim_second");
    report.erase("frame_cpu_ms");
    report.erase("allocations_per_frame");
    return report;
}

} // namespace app
