// The menus of the match scene as a run builds them: the timed transitions between screens,
// the back key in every state, the game-over saves and the once-per-match rewards, the reward
// pop-up's rhythm, a match left by quitting, and a store that refuses to write.
#include "app/scenes/MatchScene.h"
#include "app/scenes/MultiplayerScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using polytank::WhichGuiIsOpen;

/// A store that keeps every write in memory and refuses every flush, as a full disk would.
class RefusingStore : public engine::KeyValueStore {
public:
    // Reads and writes go through to a real memory store, so a saved value can be read back
    // although no flush succeeds.
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int GetInt(std::string_view key, int fallback) const override { return inner_->GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Flush() override { return false; }
    int flushCount() const override { return 0; }

private:
    std::unique_ptr<engine::KeyValueStore> inner_ = engine::MakeMemoryStore();
};

struct Menus : ::testing::Test {
    static constexpr float kDt = 1.f / 64.f; // exact in binary, so phase lengths count exactly
    // Held by the fixture and not made in Build(), so stored values outlive a rebuild: a test can
    // write a value, build again and see what the next launch makes of it.
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    // These three point into the current scene and are set anew by each Build(); a pointer or
    // reference taken from the scene before a rebuild dangles after it.
    polytank::Ui_Manager* ui = nullptr;
    polytank::GameUi_Manager* hud = nullptr;
    polytank::AllReferencesManager* hub = nullptr;

    // A failed load ends SetUp before Build(), so the pointers stay null in that case.
    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        std::string error;
        ASSERT_TRUE(app::LoadMatchData(error)) << error;
        Build();
    }
    // The scene goes first, while PlayerPrefs still points at the store it was built with. The log
    // level, raised to Error for the test, is process-wide and is put back last.
    void TearDown() override {
        scene.reset();
        engine::SceneManager::Reset(); // clears a quit the back key asked for
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }
    void Build() {
        // Destroys the old scene before the new one is made; assigning alone would construct the
        // new scene while the old one still lived.
        scene.reset();
        engine::PlayerPrefs::Use(store.get());
        scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 5);
        scene->BeginBuild();
        app::BuildMatchScene(*scene);
        scene->EndBuild();
        ui = scene->FindWithTag("Ui_Manager")->GetComponent<polytank::Ui_Manager>();
        hud = ui->gameUi_Manager;
        hub = ui->gameController->playerReferencesManager;
        Run(0.5f); // past the panels' warm-up
    }
    void Tick(float dt = kDt) { scene->Tick(dt); }
    // Steps add up without rounding, and a time that is no multiple of kDt rounds up: 0.5 s is 32
    // ticks, 0.7 s is 45 (44.8).
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kDt)
            Tick();
    }
    // Opacity alone doesn't tell whether the cover is gone: it reaches 0 a tick before its panel
    // is switched off, so the tests check On() as well.
    float Cover() const { return ui->animation_Gui.thisCanvasGroup->alpha; }
    bool On(const engine::GameObject* panel) const { return panel && panel->activeSelf(); }
    bool TankOn() const { return hub->gameObject().activeSelf(); }

    // Invokes the click directly, without the check Press() makes. One second is 64 ticks, more
    // than the 52 that the two phases of the cross-fade and its closing step need.
    void Play() {
        ui->main_Gui.play_Btn->onClick.Invoke();
        Run(1.f);
    }
    /// The tank dies with `score` and `gems` collected; the game-over screen is up after it.
    void Die(int score, int gems) {
        // The gems are in the count before the death, so the game over finds them whenever it
        // stores them. The score arrives only after Die() has returned, so the best has to be
        // worked out from it during the run that follows.
        hud->Consumables = gems;
        hub->playerMovement->Die();
        hud->Score = score; // as the controller sets it, right after the game over began
        Run(0.7f);
    }
    // A null button fails the test but returns from this helper only. A press that is refused
    // passes silently, which the once-per-match tests build on by pressing a used button again.
    void Press(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        // As the pointer does: a button behind a group that takes no input ignores the press.
        if (b->IsInteractable() && b->isActiveAndEnabled()) b->onClick.Invoke();
    }
};

// ---- Transitions ----------------------------------------------------------------------------------

TEST_F(Menus, CoverFadesRaiseTheCoverSwapUnderItAndLowerIt) {
    // The launchers are lambdas without captures, so they convert to plain function pointers. The
    // seconds are those of one phase; a transition has two, cover up and cover down.
    struct Row {
        void (*launch)(polytank::Ui_Manager&);
        float seconds;
        WhichGuiIsOpen endState;
        const char* routine;
    };
    const Row rows[] = {
        {[](polytank::Ui_Manager& m) { m.OpenShopSelect(); }, 0.25f, WhichGuiIsOpen::ShopSelect_Gui,
         "OpenShopSelect_CR"},
        {[](polytank::Ui_Manager& m) { m.OpenUpgradeStats(); }, 0.3f, WhichGuiIsOpen::UpgradeStats_Gui,
         "OpenUpgradeStats_CR"},
        {[](polytank::Ui_Manager& m) { m.OpenAIDifficulty(); }, 0.25f, WhichGuiIsOpen::AIDifficulty,
         "OpenAIDifficulty_CR"},
    };
    for (const Row& row : rows) {
        // A new scene for each row: the main menu is up again and no routine of the row before is
        // left.
        Build();
        SCOPED_TRACE(row.routine);
        // 0.25 s is exactly 16 steps; 0.3 s is 19.2, so 20. The small amount taken off keeps a
        // quotient a hair above a whole number from costing an extra step.
        const int n = static_cast<int>(std::ceil(row.seconds / kDt - 1e-4f)); // steps per phase
        Tick();
        row.launch(*ui); // the first step runs at once
        EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Between);
        EXPECT_TRUE(On(ui->animation_Gui.thisPanel));
        // Starts at 1 because the launch itself took the first step: with n = 16, the call and 15
        // ticks make 16/64 = 0.25 s.
        for (int i = 1; i < n; ++i)
            Tick();
        EXPECT_FLOAT_EQ(Cover(), 1.f) << "the phase's last step lands on its end value";
        EXPECT_TRUE(On(ui->main_Gui.thisPanel)) << "no swap before the next step";
        // This one tick swaps the panels and also takes the first step of the second phase, so the
        // cover is already below 1 and the next loop starts at 1 again.
        Tick();
        EXPECT_FALSE(On(ui->main_Gui.thisPanel)) << "swapped under the cover";
        EXPECT_LT(Cover(), 1.f);
        for (int i = 1; i < n; ++i)
            Tick();
        EXPECT_FLOAT_EQ(Cover(), 0.f);
        EXPECT_TRUE(On(ui->animation_Gui.thisPanel));
        EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Between) << "still on the way";
        // One more tick after the cover has reached 0 switches it off and sets the final state.
        // From the launch that makes 2n ticks: 32 for a phase of 0.25 s, 40 for 0.3 s.
        Tick();
        EXPECT_FALSE(On(ui->animation_Gui.thisPanel));
        EXPECT_EQ(ui->whichGuiIsOpen(), row.endState);
        EXPECT_EQ(ui->RunningRoutinesNamed(row.routine), 0);
    }
}

TEST_F(Menus, TheMatchCrossFadesInOverTwoPhasesOfFourTenths) {
    const int n = static_cast<int>(std::ceil(0.4f / kDt)); // 26 steps
    engine::CanvasGroup& menu = *ui->main_Gui.thisCanvasGroup;
    engine::CanvasGroup& game = *hud->game_Gui.thisCanvasGroup;
    Tick();
    ui->main_Gui.play_Btn->onClick.Invoke();
    EXPECT_FALSE(menu.interactable) << "Play takes the menu's input away at once";
    EXPECT_TRUE(TankOn());
    for (int i = 1; i < n; ++i)
        Tick();
    EXPECT_FLOAT_EQ(menu.alpha, 0.f);
    EXPECT_TRUE(On(ui->main_Gui.thisPanel));
    Tick();
    EXPECT_FALSE(On(ui->main_Gui.thisPanel));
    EXPECT_TRUE(menu.interactable) << "ready for its next showing";
    EXPECT_FLOAT_EQ(menu.alpha, 1.f);
    EXPECT_TRUE(On(hud->game_Gui.thisPanel));
    for (int i = 1; i < n; ++i)
        Tick();
    EXPECT_FLOAT_EQ(game.alpha, 1.f);
    EXPECT_STREQ(ui->ScreenName(), "transition");
    Tick();
    EXPECT_STREQ(ui->ScreenName(), "match");
    // The main menu has this same state, so the state alone can't tell a match from the menu;
    // ScreenName() does.
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
}

TEST_F(Menus, AFrameLongerThanAPhaseEndsItInOneStepAndSwapsAtTheNext) {
    Tick();
    ui->OpenShopSelect();
    // Twice the length of a phase. The time left over is not carried on: the phase stops at its
    // end value and the swap still waits for the next tick.
    Tick(0.5f);
    EXPECT_FLOAT_EQ(Cover(), 1.f);
    EXPECT_TRUE(On(ui->main_Gui.thisPanel));
    // Swap and the whole second phase in one tick; the closing step is left for a third.
    Tick(0.5f);
    EXPECT_FALSE(On(ui->main_Gui.thisPanel));
    EXPECT_TRUE(On(ui->shopSelect_Gui.thisPanel));
    EXPECT_FLOAT_EQ(Cover(), 0.f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Between);
    Tick(0.5f);
    EXPECT_FALSE(On(ui->animation_Gui.thisPanel));
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::ShopSelect_Gui);
}

TEST_F(Menus, ALauncherTriggeredAgainRestartsItsRoutineFromTheStart) {
    Tick();
    ui->OpenShopSelect();
    for (int i = 0; i < 10; ++i)
        Tick();
    // Eleven steps so far, the launch and ten ticks: 11/64 s of 0.25 s is about 0.69.
    EXPECT_GT(Cover(), 0.6f);
    ui->OpenShopSelect();
    EXPECT_FLOAT_EQ(Cover(), kDt / 0.25f) << "back at its first step";
    // The first run was stopped and not left going beside the new one, which would count two here
    // and have both write the cover.
    EXPECT_EQ(ui->RunningRoutinesNamed("OpenShopSelect_CR"), 1);
    Run(0.6f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::ShopSelect_Gui);
    EXPECT_TRUE(On(ui->shopSelect_Gui.thisPanel));
    EXPECT_FALSE(On(ui->main_Gui.thisPanel));
}

// Routines with different names don't stop each other. By the tick counts of the cover fades, the
// chooser ends after 32 ticks and the stats screen after 40. The first wait is 36 ticks, between
// the two ends; the second adds 13 and passes both. Whichever ends last writes the state last.
TEST_F(Menus, TwoDifferentTransitionsRunSideBySideAndTheLaterEndDecides) {
    Tick();
    ui->OpenUpgradeStats(); // 0.3 s + 0.3 s
    ui->OpenShopSelect();   // 0.25 s + 0.25 s: ends first
    EXPECT_EQ(ui->RunningRoutinesNamed("OpenUpgradeStats_CR"), 1);
    Run(0.55f);
    EXPECT_EQ(ui->RunningRoutinesNamed("OpenShopSelect_CR"), 0);
    EXPECT_EQ(ui->RunningRoutinesNamed("OpenUpgradeStats_CR"), 1);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::ShopSelect_Gui);
    Run(0.2f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::UpgradeStats_Gui);
    EXPECT_TRUE(On(ui->upgradeStas_Gui.thisPanel));
}

// ---- Back key -------------------------------------------------------------------------------------

TEST_F(Menus, TheBackKeyActsByState) {
    struct BackCase {
        WhichGuiIsOpen state;
        const char* routine; // the transition it starts, or nullptr
        bool quits;
    };
    const BackCase cases[] = {
        {WhichGuiIsOpen::CanQuit, nullptr, true},
        {WhichGuiIsOpen::ShopSelect_Gui, "CloseShopSelect_CR", false},
        {WhichGuiIsOpen::Shop_Gui, "CloseShop_CR", false},
        {WhichGuiIsOpen::UpgradeStats_Gui, "CloseUpgradeStats_CR", false},
        {WhichGuiIsOpen::Settings_Gui, "CloseSettings_CR", false},
        {WhichGuiIsOpen::AIDifficulty, "CloseAIDifficulty_CR", false},
        {WhichGuiIsOpen::Between, nullptr, false},
        {WhichGuiIsOpen::Game_Gui, nullptr, false},
    };
    for (const BackCase& c : cases) {
        Build();
        // The quit request is held outside the scene, so a rebuild alone would carry the first
        // row's quit into the rows after it.
        engine::SceneManager::Reset();
        SCOPED_TRACE(static_cast<int>(c.state));
        ui->SetWhichGuiIsOpen(c.state);
        ui->Android_BackButton();
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        if (c.routine) {
            EXPECT_EQ(ui->RunningRoutinesNamed(c.routine), 1);
        } else {
            EXPECT_FALSE(ui->InTransition());
        }
        // Left out for the other rows: a started transition changes the state to Between by
        // itself.
        if (!c.routine && !c.quits) {
            EXPECT_EQ(ui->whichGuiIsOpen(), c.state) << "a quiet state stays";
        }
    }
}

TEST_F(Menus, TheBackKeyOnTheDifficultyPopUpStartsTheMatchAsItsOkDoes) {
    ui->OpenAIDifficulty();
    Run(0.6f);
    ASSERT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::AIDifficulty);
    ui->Android_BackButton();
    // Checked without a tick in between: the match begins within the back key's call, and the fade
    // only follows it.
    EXPECT_TRUE(TankOn());
    EXPECT_EQ(ui->flow.matches, 1);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Between);
    Run(0.9f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
    EXPECT_STREQ(ui->ScreenName(), "match");
}

TEST_F(Menus, TheTutorialOpensAndClosesAtOnce) {
    ui->main_Gui.tutorial_Btn->onClick.Invoke();
    // No tick between click and check, since the tutorial has no fade and its state is set within
    // the call.
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Tutorial_Gui);
    EXPECT_TRUE(On(ui->tutorial_Gui.thisPanel));
    EXPECT_FALSE(On(ui->main_Gui.thisPanel)) << "the tutorial stands in the menu's place";
    ui->Android_BackButton();
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
    EXPECT_FALSE(On(ui->tutorial_Gui.thisPanel));
    EXPECT_STREQ(ui->ScreenName(), "main_menu");
}

TEST_F(Menus, BackFromTheSkinGridLeadsToTheChooserThenTheMenu) {
    ui->OpenShopSelect();
    Run(0.6f);
    ui->OpenShop();
    // Each wait in this test outlasts the transition before it; the back key does nothing in
    // Between, so pressing it too early would leave the test on the way.
    Run(0.7f);
    ASSERT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::Shop_Gui);
    ui->Android_BackButton();
    Run(0.7f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::ShopSelect_Gui);
    EXPECT_TRUE(On(ui->shopSelect_Gui.thisPanel));
    ui->Android_BackButton();
    Run(0.6f);
    // One step at a time, each back key leads up one screen. Here a further one would quit the
    // game.
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
    EXPECT_STREQ(ui->ScreenName(), "main_menu");
}

// ---- Game over ------------------------------------------------------------------------------------

TEST_F(Menus, TheGameOverStoresTheBestOnlyWhenBeaten) {
    // The best line shows the higher of stored best and score, in the short form from the
    // thousands on: 12345 becomes 12.3k, 500 stays whole. The marker is up only when the score is
    // strictly higher.
    struct BestCase {
        int storedBest;
        int score;
        bool marker;
        const char* bestLine;
        int bestAfter;
    };
    const BestCase cases[] = {
        {500, 500, false, "Best  500", 500}, // equal: nothing stored
        {0, 1, true, "Best  1", 1},          // the first best
        {900, 12345, true, "Best  12.3k", 12345},
        {20000, 12345, false, "Best  20.0k", 20000},
    };
    for (const BestCase& c : cases) {
        Build();
        SCOPED_TRACE(c.score);
        // Written after the scene was built, so the best has to come from the store at the game
        // over and not from a value kept since the build.
        store->SetInt("BestScoreRANKED", c.storedBest);
        Play();
        ui->popUpVideoCnt = 1; // the screen alone, without the offer over it
        Die(c.score, 0);
        EXPECT_STREQ(ui->ScreenName(), "game_over");
        EXPECT_EQ(polytank::Prefs_Saves::LoadBestScoreRANKED(), c.bestAfter);
        EXPECT_EQ(ui->gameOver_Gui.HighScore->activeSelf(), c.marker);
        EXPECT_EQ(ui->gameOver_Gui.bestScore_Txt->text, c.bestLine);
        // A search from position 0 for a match at 0 means "starts with"; the number behind it is
        // left open.
        EXPECT_EQ(ui->gameOver_Gui.score_Txt->text.rfind("Score  ", 0), 0u);
    }
}

// One gem per full thousand, held between 10 and 40: 10999 gives 10, 11000 gives 11, 39999 gives
// 39, and a million still 40. A negative score ends at the lower limit.
TEST_F(Menus, TheFreeGemsRewardGrowsWithTheScoreBetweenTenAndForty) {
    const std::pair<float, int> table[] = {{0.f, 10},     {10999.f, 10}, {11000.f, 11}, {39999.f, 39},
                                           {40000.f, 40}, {1e6f, 40},    {-500.f, 10}};
    for (const auto& [score, reward] : table)
        EXPECT_EQ(polytank::GameOver_Gui::RewardFor(score), reward) << score;
    ui->gameOver_Gui.SetRewardNumber(25000.f);
    EXPECT_EQ(ui->gameOver_Gui.consumablesNumber_Txt->text, "+25");
}

TEST_F(Menus, GemsAreStoredAtEachGameOverAcrossARevive) {
    store->SetInt("Consumables", 100);
    Play();
    Die(300, 7);
    // 100 stored and 7 collected; the second game over below adds just its own 3, for 110.
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 107);
    Press(ui->gameOver_Gui.revive_Btn);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
    EXPECT_TRUE(TankOn());
    // Die() overwrites the collected count, so the total after the second game over couldn't show
    // gems left over from the first; this check does.
    EXPECT_EQ(hud->Consumables, 0) << "the stored gems are not counted twice";
    Run(1.f);
    Die(400, 3);
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 110);
    EXPECT_EQ(ui->flow.game_overs, 2);
    EXPECT_EQ(ui->flow.revives, 1);
}

TEST_F(Menus, EachRewardWorksOncePerMatchUntilARestart) {
    store->SetInt("Consumables", 100);
    Play();
    Die(25000, 0);
    // 25000 points are worth 25 gems. The second press must change nothing, or the total would be
    // 150.
    Press(ui->gameOver_Gui.consumables_Btn);
    Press(ui->gameOver_Gui.consumables_Btn);
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 125) << "25 gems, once";
    EXPECT_FALSE(ui->GemsAvailable());
    EXPECT_FLOAT_EQ(ui->gameOver_Gui.consumablesCanvasGroup->alpha, ui->gameOver_Gui.alphaAdButtons);

    Press(ui->gameOver_Gui.revive_Btn);
    Run(1.f);
    Die(30000, 0);
    EXPECT_TRUE(ui->gameOver_Gui.revive_Btn->gameObject().activeSelf()) << "shown, dimmed";
    EXPECT_FALSE(ui->ReviveAvailable());
    EXPECT_FALSE(ui->GemsAvailable()) << "a revive keeps the match's used rewards used";
    // The button is still on the screen but its revive is spent, so the tank stays off and the
    // count of revives stays at 1.
    Press(ui->gameOver_Gui.revive_Btn);
    EXPECT_FALSE(TankOn());
    EXPECT_EQ(ui->flow.revives, 1);

    Press(ui->gameOver_Gui.restart_Btn);
    EXPECT_TRUE(TankOn());
    // The rewards come back at the end of the fade, not with the press, so the old screen can't
    // give out the new match's rewards while it is still fading.
    EXPECT_FALSE(ui->ReviveAvailable()) << "until the restart's fade has ended";
    Run(1.f);
    EXPECT_TRUE(ui->ReviveAvailable());
    EXPECT_TRUE(ui->GemsAvailable());
    EXPECT_EQ(ui->flow.restarts, 1);
}

TEST_F(Menus, TheMenuButtonLeadsBackToAMainMenuThatPlaysAFreshMatch) {
    Play();
    Die(800, 4);
    Press(ui->gameOver_Gui.menu_Btn);
    // Both counts are cleared by the press itself, before the fade has run.
    EXPECT_EQ(hud->Score, 0);
    EXPECT_EQ(hud->Consumables, 0);
    Run(0.7f);
    EXPECT_STREQ(ui->ScreenName(), "main_menu");
    EXPECT_TRUE(ui->main_Gui.thisCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(ui->main_Gui.thisCanvasGroup->alpha, 1.f);
    // The tank stays off behind the menu until Play switches it on again.
    EXPECT_FALSE(TankOn());
    Play();
    EXPECT_STREQ(ui->ScreenName(), "match");
    EXPECT_EQ(ui->flow.matches, 2);
    EXPECT_EQ(ui->flow.to_menu, 1);
}

TEST_F(Menus, TheMultiplayerButtonCarriesTheTypedNameIntoTheMultiplayerScene) {
    // This builder makes just a marker object, so finding the marker below proves that the scene
    // was built through the registry, without the cost of the real one.
    engine::SceneManager::Register(app::kMultiplayerSceneName,
                                   [](engine::Scene& s) { s.CreateGameObject("MultiplayerMarker"); });
    // Sets the text without the field's change callback, so the stored name must come from the
    // press on the button.
    ui->main_Gui.playerNameInput->SetTextWithoutNotify("Quill");
    Press(ui->main_Gui.multiplayer_Btn);
    // The menu stops taking presses at once: a second tap in the same frame loads nothing twice.
    EXPECT_FALSE(ui->main_Gui.thisCanvasGroup->interactable);
    EXPECT_EQ(polytank::Prefs_Saves::LoadPlayer_Name(), "Quill");
    // The press only asks for the scene; the change is carried out here, after the frame, which is
    // why the menu above could still be examined.
    engine::SceneManager::AfterFrame();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), app::kMultiplayerSceneName);
    EXPECT_NE(active->Find("MultiplayerMarker"), nullptr);
    // Registrations outlive a reset: later tests in this process get the real scene.
    engine::SceneManager::Register(app::kMultiplayerSceneName, app::BuildMultiplayerScene);
}

TEST_F(Menus, TheGameOverButtonsRespondWhileTheScreenStillFadesIn) {
    Play();
    hub->playerMovement->Die();
    Run(0.7f); // the screen is on, still transparent during its delay
    EXPECT_LT(ui->gameOver_Gui.thisCanvasGroup->alpha, 0.05f);
    Press(ui->gameOver_Gui.restart_Btn);
    EXPECT_TRUE(TankOn());
    // Long enough for an entry fade that was still running to write the group's alpha again or
    // show the panel; neither may happen after the restart.
    Run(1.5f);
    EXPECT_FALSE(On(ui->gameOver_Gui.thisPanel));
    EXPECT_FLOAT_EQ(ui->gameOver_Gui.thisCanvasGroup->alpha, 1.f) << "its entry fade does not come back";
}

TEST_F(Menus, ThePopUpShowsOnTheFirstCallAndEveryFifthWhileARewardIsLeft) {
    Play();
    Die(5000, 0);
    ASSERT_TRUE(On(ui->popUpVideo_Gui.parent)) << "the first game over offers the revive";
    EXPECT_EQ(ui->popUpVideo_Gui.title_Text->text, "Revive available!");
    ui->popUpVideo_Gui.no_Button->onClick.Invoke();
    EXPECT_FALSE(On(ui->popUpVideo_Gui.parent));
    int shown = 0;
    // The game over inside Die() was call 1, so the loop goes on with 2. Four calls pass without
    // an offer and the fifth after the first, call 6, shows one.
    for (int call = 2; call <= 6; ++call) {
        ui->PopUpVideo();
        if (On(ui->popUpVideo_Gui.parent)) {
            ++shown;
            EXPECT_EQ(call, 6);
            ui->DeclinePopUp();
        }
    }
    EXPECT_EQ(shown, 1);

    // With the revive used, the offer is the gems, its number in orange.
    Press(ui->gameOver_Gui.revive_Btn);
    Run(1.f);
    // Back to the start of the rhythm, so that the coming game over counts as a first call and
    // shows its offer at once.
    ui->popUpVideoCnt = 0;
    Die(5000, 0);
    ASSERT_TRUE(On(ui->popUpVideo_Gui.parent));
    EXPECT_EQ(ui->popUpVideo_Gui.title_Text->text, "Free gems!");
    EXPECT_NE(ui->popUpVideo_Gui.info_Text->text.find("<color=orange>10</color>"), std::string::npos);
    const int before = polytank::Prefs_Saves::LoadConsumables();
    ui->popUpVideo_Gui.yes_Button->onClick.Invoke();
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), before + 10);
    // Accepting leaves the count at 0, where the next call would show an offer again. With revive
    // and gems both used, that call neither shows nor counts.
    EXPECT_EQ(ui->popUpVideoCnt, 0);

    // Nothing left to offer: nothing shows and the count stands.
    ui->PopUpVideo();
    EXPECT_FALSE(On(ui->popUpVideo_Gui.parent));
    EXPECT_EQ(ui->popUpVideoCnt, 0);
}

TEST_F(Menus, QuittingFromARunningMatchKeepsItsGemsAndBest) {
    store->SetInt("Consumables", 50);
    Play();
    hud->Consumables = 6;
    hub->upgradeManager->Debug_EarnLevel(10);
    // Taken from the tank's experience and not from hud->Score: the quit has to work out the score
    // of a match that had no game over. The check for above 0 keeps the comparison of bests from
    // passing as 0 against 0.
    const int score = static_cast<int>(hub->upgradeManager->exp);
    ASSERT_GT(score, 0);
    // No tick follows, so everything must be stored within the broadcast; there may be no further
    // frame.
    scene->BroadcastApplicationQuit();
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 56);
    EXPECT_EQ(polytank::Prefs_Saves::LoadBestScoreRANKED(), score);
    scene->BroadcastApplicationQuit(); // a second quit stores nothing twice
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 56);
}

TEST_F(Menus, QuittingFromTheGameOverScreenStoresNothingTwice) {
    store->SetInt("Consumables", 50);
    Play();
    Die(100, 6);
    scene->BroadcastApplicationQuit();
    // The game over has already stored the 6 gems; a second time would give 62.
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 56);
}

TEST_F(Menus, ASaveTheDiskRefusesIsReportedOnTheScreen) {
    RefusingStore refusing;
    // Swapped in after the build, and empty, so the 3 gems found below are the whole total. It
    // lives on this test's stack and has to be replaced as the current store before the test ends.
    engine::PlayerPrefs::Use(&refusing);
    Play();
    Die(100, 3);
    EXPECT_FALSE(ui->storeNotice().empty());
    EXPECT_TRUE(ui->gameOver_Gui.notice_Txt->gameObject().activeSelf());
    EXPECT_EQ(ui->gameOver_Gui.notice_Txt->text, ui->storeNotice());
    EXPECT_EQ(polytank::Prefs_Saves::LoadConsumables(), 3) << "kept in memory for a later flush";
    // Once the disk takes the saves again, the notice goes.
    engine::PlayerPrefs::Use(store.get());
    // Taking the gems saves again, and this time the flush goes through; it is that success which
    // clears the notice.
    Press(ui->gameOver_Gui.consumables_Btn);
    EXPECT_TRUE(ui->storeNotice().empty());
    EXPECT_FALSE(ui->gameOver_Gui.notice_Txt->gameObject().activeSelf());
}

// ---- Skin ---------------------------------------------------------------------------------------------

TEST_F(Menus, AStoredSkinThatIsGoneFallsBackToTheFirstAndIsStored) {
    store->SetString("SelectedPlayer_Name", "NoSuchSkin");
    // SetUp has already built a scene with the store as it was; this second build meets the
    // unknown name as a new launch would.
    Build();
    const polytank::PlayersSetUp* first = ui->prefs_Players->AllShopPlayers.front();
    EXPECT_EQ(polytank::Prefs_Players::LoadSelectedPlayer_Name(), first->columnName);
    engine::Transform* bodies = hub->transform().Find("Mesh/Bodies");
    ASSERT_NE(bodies, nullptr);
    // Counts the bodies that are on as well as checking their names, so that neither a tank
    // without a body nor one wearing two passes.
    int on = 0;
    for (int i = 0; i < bodies->childCount(); ++i)
        if (bodies->GetChild(i)->gameObject().activeSelf()) {
            ++on;
            EXPECT_EQ(bodies->GetChild(i)->gameObject().name(), first->columnName);
        }
    EXPECT_EQ(on, 1) << "exactly one body shows";
    engine::Transform* shown =
        ui->shopUnlock_Gui.shopPlayer->transform().Find("Mesh/Bodies/" + first->columnName);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeSelf()) << "the display tank wears it too";
}

// ---- Keyboard and gamepad -----------------------------------------------------------------------------

namespace focus {

using Move = polytank::MenuFocus::Move;

// Pick() works on positions alone and needs no scene. Index 0 is the top button, 1 to 3 the lower
// row from left to right; -1 as the start means no focus yet, and as the result no move.
TEST(MenuFocusPick, ArrowsGoToTheNearestControlThatWayAndTabReadsInRows) {
    // Two rows: a wide button on top, three below it (screen y grows upwards).
    const std::vector<engine::Vector2> at = {{400.f, 300.f}, {200.f, 200.f}, {400.f, 200.f}, {600.f, 200.f}};
    struct PickCase {
        int from;
        Move move;
        int to;
    };
    // Down from 0 takes 2, straight below at a distance of 100, over 1 and 3 at about 224. Up from
    // 1 still reaches 0, although it lies to the side. Next and Previous wrap round at the ends: 3
    // to 0 and 0 to 3.
    const PickCase cases[] = {
        {-1, Move::Down, 0},  {-1, Move::Previous, 3}, // no focus yet: the first (or last) in reading order
        {0, Move::Down, 2},   {2, Move::Up, 0},        {2, Move::Left, 1}, {2, Move::Right, 3},
        {3, Move::Right, -1}, {0, Move::Up, -1}, // nothing that way: the focus stays
        {0, Move::Next, 1},   {1, Move::Next, 2},      {3, Move::Next, 0}, {0, Move::Previous, 3},
        {1, Move::Up, 0},
    };
    for (const PickCase& c : cases)
        EXPECT_EQ(polytank::MenuFocus::Pick(at, c.from, c.move), c.to)
            << c.from << " " << static_cast<int>(c.move);
    // An empty screen has nothing to focus, not even for Next, which otherwise wraps.
    EXPECT_EQ(polytank::MenuFocus::Pick({}, -1, Move::Next), -1);
}

} // namespace focus

// Drives the menus through the input state, as a player does, instead of invoking clicks. Its
// Press() for keys hides the one for buttons in Menus.
struct Keys : Menus {
    /// One frame with `key` (or the gamepad `button`) going down.
    void Press(engine::KeyCode key) {
        engine::Input::State().SetKey(key, true);
        Tick();
        engine::Input::State().BeginFrame();
        engine::Input::State().SetKey(key, false);
        Tick();
    }
    void PressPad(engine::GamepadButton button) {
        const auto i = static_cast<std::size_t>(button);
        // Sets the press and the hold together. Only the hold is cleared by hand below; the press
        // is left to BeginFrame(), since one still set in the second tick would count as another
        // press.
        engine::Input::State().gamepadDown[i] = engine::Input::State().gamepadHeld[i] = true;
        Tick();
        engine::Input::State().BeginFrame();
        engine::Input::State().gamepadHeld[i] = false;
        Tick();
    }
    // The input state is global, so a key still held or a back press would otherwise reach the
    // next test.
    void TearDown() override {
        engine::Input::State() = engine::InputState{};
        Menus::TearDown();
    }
    // Looked up at each call, so it follows a rebuild; the component must sit on the Ui_Manager's
    // own object.
    polytank::MenuFocus& Focus() const { return *ui->GetComponent<polytank::MenuFocus>(); }
};

TEST_F(Keys, TheKeyboardMovesTheFocusAndEnterPresses) {
    // The focus moves by where the controls lie on the screen, so they need a layout for a known
    // size before the first key.
    scene->ui().Layout(1280, 720);
    EXPECT_EQ(Focus().focused(), nullptr) << "no ring until a key asks for it";
    Press(engine::KeyCode::Tab);
    ASSERT_NE(Focus().focused(), nullptr);
    EXPECT_TRUE(Focus().ring->gameObject().activeSelf());
    // From the name field (the top control), down leads to Play.
    EXPECT_EQ(Focus().focused(), ui->main_Gui.playerNameInput);
    Press(engine::KeyCode::DownArrow);
    EXPECT_EQ(Focus().focused(), ui->main_Gui.play_Btn);
    Press(engine::KeyCode::Return);
    EXPECT_TRUE(TankOn()) << "Enter pressed Play";
    Run(1.f);
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf()) << "no ring during a match";
}

TEST_F(Keys, TheGamepadPressesWithAAndGoesBackWithB) {
    scene->ui().Layout(1280, 720);
    ui->OpenShopSelect();
    Run(0.6f);
    ASSERT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::ShopSelect_Gui);
    PressPad(engine::GamepadButton::B);
    Run(0.6f);
    EXPECT_EQ(ui->whichGuiIsOpen(), WhichGuiIsOpen::CanQuit);
    PressPad(engine::GamepadButton::DpadDown); // the focus appears on the first control
    PressPad(engine::GamepadButton::DpadDown);
    EXPECT_EQ(Focus().focused(), ui->main_Gui.play_Btn);
    PressPad(engine::GamepadButton::A);
    EXPECT_TRUE(TankOn());
    // B went back from the chooser above, but here it must not reach the back key's quit.
    PressPad(engine::GamepadButton::B); // in a match B is no back key: the match goes on
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(Keys, EscapeWhileTypingTheNameEndsTheTypingAndQuitsNothing) {
    // The main menu's state is CanQuit, where the back key quits. The field being typed in has to
    // take the press before the menu acts on it, all within the one tick below.
    ui->main_Gui.playerNameInput->ActivateInputField();
    engine::Input::State().backPressed = true;
    Tick();
    engine::Input::State().BeginFrame();
    EXPECT_FALSE(ui->main_Gui.playerNameInput->isFocused());
    EXPECT_FALSE(engine::Application::quitRequested());
}

} // namespace
