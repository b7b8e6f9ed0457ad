#include "app/WindowedRun.h"

#ifdef POLYTANK_HAS_WINDOW

#include "app/RunSetup.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace app {

bool RunWindowed(const Options& options, std::string& error) {
    using namespace engine;
    const bool timed = options.seconds > 0.f;
    const bool capture = !options.screenshot.empty();
    if (capture && !timed) {
        error = "--screenshot needs --seconds S with S > 0";
        return false;
    }
    // The sounds are synthesised by the scenes that use them (the game's while it loads).
    // The game keeps the player's saves; a scripted screenshot leaves them alone unless a data
    // directory is named, as a headless run does.
    RunSetup setup;
    if (!SetUpRun(options, /*savesInMemoryUnlessNamed=*/capture, setup, error)) return false;
    const Scenario* scenario = setup.scenario;

    SdlPlatformOptions windowOptions;
    // Timed runs step exactly 1/60 s per frame so a picture of second S is reproducible.
    windowOptions.fixedFrameSeconds = timed ? 1.f / 60.f : 0.f;
    windowOptions.vsync = !capture;
    // A screenshot needs no screen: SDL's offscreen driver serves it where there is no display.
    windowOptions.allowOffscreen = capture;
    windowOptions.developer = options.developer;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    bool ok = true;
    {
        SdlPlatform platform;
        if (!platform.Open(windowOptions, error)) {
            PlayerPrefs::Use(nullptr);
            error = "cannot open the window: " + error;
            return false;
        }
        Application::SetPlatform(&platform);
        platform.inputHook = ScenarioInput(*scenario);
        SceneManager::LoadNow(StartSceneOf(*scenario), options.seed);

        Runner runner(platform);
        // A timed run is a script: the desktop's focus must not change what it shows.
        runner.SetPauseOnFocusLoss(!timed);
        if (options.pauseAt >= 0.f) runner.ScheduleFocusLoss(options.pauseAt, 1.0);
        const auto frames = timed ? static_cast<std::uint64_t>(std::lround(options.seconds * 60.0)) : 0u;
        std::size_t scenesShown = 0; // scenes whose first frame the start-up log has named
        for (std::uint64_t frame = 0;; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const bool last = timed && frame + 1 >= frames;
            if (last && capture) platform.RequestScreenshot(options.screenshot);
            const bool goOn = runner.Frame(platform.FrameSeconds());
            // How long the start took: each scene's first frame drawn, in ms since launch.
            const std::size_t loaded = SceneManager::LoadedSceneNames().size();
            if (loaded > scenesShown && scenesShown < 4) {
                const std::string& name = SceneManager::LoadedSceneNames()[scenesShown];
                const Scene* active = SceneManager::GetActiveScene();
                if (active && active->name() == name && active->clock().frameCount >= 1) {
                    Log::Info("startup",
                              name + " first drawn " +
                                  std::to_string(std::lround(Time::realtimeSinceStartup() * 1000.0)) +
                                  " ms after launch");
                    ++scenesShown;
                }
            }
            if (!goOn || last) break;
            if (!capture) {
                // Where vsync is not honoured (virtual displays) keep to about 144 frames a second.
                // Paused, a few frames a second keep the notice drawn and the window answering.
                auto spent = std::chrono::steady_clock::now() - start;
                auto budget = std::chrono::microseconds(runner.paused() ? 50000 : 6900);
                if (spent < budget) std::this_thread::sleep_for(budget - spent);
            }
        }
        if (capture && !platform.screenshotDone(&error)) {
            error =
                "screenshot not saved: " + (error.empty() ? std::string("the run ended before it") : error);
            ok = false;
        }
        // A run that ends by running out of time saves as a quit would (a quit has told the
        // scene already).
        if (!Application::quitRequested())
            if (Scene* s = SceneManager::GetActiveScene()) s->BroadcastApplicationQuit();
        PlayerPrefs::Save();
        // Scenes go first: their sources release mixing channels while the device still exists.
        SceneManager::Reset();
        Application::SetPlatform(nullptr);
    }
    PlayerPrefs::Use(nullptr);
    return ok;
}

} // namespace app

#endif // POLYTANK_HAS_WINDOW
