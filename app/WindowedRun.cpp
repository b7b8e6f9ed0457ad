#include "app/WindowedRun.h"

#ifdef POLYTANK_HAS_WINDOW

#include "app/RunSetup.h"
#include "app/art/SoundBank.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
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
    SoundBank::Load();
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
        SceneManager::LoadNow(scenario->name, options.seed);

        Runner runner(platform);
        const auto frames = timed ? static_cast<std::uint64_t>(std::lround(options.seconds * 60.0)) : 0u;
        for (std::uint64_t frame = 0;; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const bool last = timed && frame + 1 >= frames;
            if (last && capture) platform.RequestScreenshot(options.screenshot);
            if (!runner.Frame(platform.FrameSeconds()) || last) break;
            if (!capture) {
                // Where vsync is not honoured (virtual displays) keep to about 144 frames a second.
                auto spent = std::chrono::steady_clock::now() - start;
                auto budget = std::chrono::microseconds(6900);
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
