#pragma once
// A run of the game's first scene with a small stand-in for the main scene: the loading scene
// as the game builds it, the frame loop on the headless platform, saves in memory, the advert
// wrapper on a local SDK of the test's own, and clicks delivered as the mouse would.

#include "app/scenes/LoadingSceneBuilder.h"

#include "game/ads/AdMediator.h"
#include "game/ads/LocalAdSdk.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/ui/LoadingScene.h"

#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>

namespace startuptest {

struct StartUp : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::NullPlatform platform;
    engine::Runner runner{platform};
    polytank::LocalAdSdk sdk;
    engine::Vector2 clickAt{0.f};
    int clickPhase = 0; // 1 press this frame, 2 release this frame

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        engine::PlayerPrefs::Use(store.get());
        engine::Input::State() = engine::InputState{};
        polytank::AdMediator::UseSdk(&sdk);
        engine::SceneManager::Reset();
        engine::SceneManager::Register(app::kLoadingSceneName, app::BuildLoadingScene);
        // The main scene's stand-in: four equal steps, so the bar shows its way there.
        engine::SceneRecipe main;
        for (const char* step : {"one", "two", "three", "four"})
            main.steps.push_back({step, 1.f, [](engine::Scene& s) { s.CreateGameObject("main part"); }});
        main.awakeWeight = 1.f;
        engine::SceneManager::Register("MainScene", main);
        platform.inputHook = [this](engine::InputState& in) {
            in.mousePresent = true;
            in.mousePosition = clickAt;
            if (clickPhase == 1) {
                in.mouseDown[0] = in.mouseHeld[0] = true;
                clickPhase = 2;
            } else if (clickPhase == 2) {
                in.mouseHeld[0] = false;
                in.mouseUp[0] = true;
                clickPhase = 0;
            }
        };
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        polytank::AdMediator::UseSdk(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }

    polytank::LoadingScene& Launch() {
        engine::SceneManager::LoadNow(app::kLoadingSceneName, 1);
        Frames(1);
        return *loading();
    }
    polytank::LoadingScene* loading() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->FindObjectOfType<polytank::LoadingScene>() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runner.Frame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    /// Presses and releases the mouse over `button` (two frames).
    void Click(const engine::Button& button) {
        clickAt = engine::AsRect(&button.transform())->ScreenRect().center();
        clickPhase = 1;
        Frames(2);
    }
    std::string activeScene() const { return engine::SceneManager::GetActiveScene()->name(); }
};

} // namespace startuptest
