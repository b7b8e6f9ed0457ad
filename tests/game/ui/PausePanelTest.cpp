// A paused game says so: the notice shows while the application is paused and goes when it
// comes back, over a scene that does not move meanwhile.
#include "app/scenes/PausePanelBuilder.h"

#include "game/ui/PausePanel.h"

#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

namespace {

TEST(PausePanel, ShowsWhileTheApplicationIsPaused) {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::PlayerPrefs::Use(store.get());
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Paused", app::BuildPausePanel);
    engine::Scene& scene = engine::SceneManager::LoadNow("Paused", 1);
    const polytank::PausePanel* pause = scene.FindObjectOfType<polytank::PausePanel>();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->panel, nullptr);
    engine::NullPlatform platform;
    engine::Runner runner(platform);
    runner.ScheduleFocusLoss(0.5, 1.0);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            runner.Frame(1.f / 60.f);
    };
    run(20);
    EXPECT_FALSE(pause->panel->activeSelf());
    run(20);
    EXPECT_TRUE(pause->panel->activeSelf());
    EXPECT_TRUE(runner.paused());
    run(60);
    EXPECT_FALSE(pause->panel->activeSelf());
    engine::SceneManager::Reset();
    engine::PlayerPrefs::Use(nullptr);
}

} // namespace
