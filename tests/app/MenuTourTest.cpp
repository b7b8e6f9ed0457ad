// The autoplayer back on the main menu after its first match, pressing with the mouse as a
// player would: it looks round every screen around the match, puts on a skin, leaves the
// bots' difficulty as it found it and starts the next match from the difficulty pop-up.
#include "app/Options.h"
#include "app/autoplay/Autoplayer.h"
#include "app/scenes/MatchScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/meta/SkinShop.h"
#include "game/tank/PlayerMovement.h"
#include "game/ui/Ui_Manager.h"

#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

struct MenuTour : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::NullPlatform platform{1280, 720};
    engine::Runner runner{platform};
    polytank::Ui_Manager* ui = nullptr;
    app::Autoplayer* autoplayer = nullptr;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        std::string error;
        ASSERT_TRUE(app::LoadMatchData(error)) << error;
        engine::PlayerPrefs::Use(store.get());
        engine::Input::State() = engine::InputState{};
        app::Options options;
        options.headless = options.autoplay = true;
        app::SetCurrentOptions(options);
        engine::SceneManager::Reset();
        engine::SceneManager::Register(app::kMatchSceneName, app::BuildMatchScene);
        engine::Scene& scene = engine::SceneManager::LoadNow(app::kMatchSceneName, 5);
        ui = scene.FindWithTag("Ui_Manager")->GetComponent<polytank::Ui_Manager>();
        autoplayer = scene.FindObjectOfType<app::Autoplayer>();
        ASSERT_NE(autoplayer, nullptr);
        // Sure of every reward, it still goes straight back to the menu at its first game over.
        autoplayer->reviveChance = autoplayer->freeGemsChance = autoplayer->acceptOfferChance = 1.f;
        autoplayer->menuSeconds = 0.15f;
        platform.inputHook = [](engine::InputState& in) {
            if (engine::Scene* s = engine::SceneManager::GetActiveScene())
                app::Autoplayer::DriveScene(*s, in);
        };
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        app::SetCurrentOptions(app::Options{});
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }
    /// Runs frames until `done` holds or `seconds` of game time have passed.
    template <class Done> void RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && !done(); ++i)
            runner.Frame(1.f / 60.f);
    }
    std::string_view Screen() const { return ui->ScreenName(); }
};

TEST_F(MenuTour, AfterTheFirstMatchItVisitsEveryScreenAndPlaysOnFromThePopUp) {
    RunUntil([&] { return Screen() == "match"; }, 3.f);
    ASSERT_EQ(Screen(), "match") << "the first Play comes at once, before any tour";
    EXPECT_EQ(ui->flow.visits.shop, 0);
    const std::string difficulty = ui->gameController->currentDifficultyUI;

    ui->gameController->playerReferencesManager->playerMovement->Die();
    RunUntil([&] { return ui->flow.matches == 2 && Screen() == "match"; }, 60.f);

    EXPECT_EQ(ui->flow.to_menu, 1) << "the first game over goes back to the main menu";
    EXPECT_EQ(ui->flow.revives + ui->flow.free_gems, 0) << "no reward on the way";
    const polytank::MenuFlowCounts::Visits& v = ui->flow.visits;
    EXPECT_EQ(v.shop, 1);
    EXPECT_EQ(v.skin_grid, 1);
    EXPECT_EQ(v.upgrades, 1);
    EXPECT_EQ(v.settings, 1);
    EXPECT_EQ(v.tutorial, 1);
    EXPECT_EQ(v.difficulty, 1);
    auto* shop = engine::SceneManager::GetActiveScene()->FindObjectOfType<polytank::SkinShop>(true);
    EXPECT_EQ(shop->skinsChosen, 1);
    EXPECT_EQ(ui->gameController->currentDifficultyUI, difficulty) << "stepped on and back";
    EXPECT_EQ(ui->flow.matches, 2) << "the pop-up's OK started the next match";
    EXPECT_EQ(Screen(), "match");
}

} // namespace
