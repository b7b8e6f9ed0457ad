// The multiplayer scene as a run builds it: the match starts at once with the HUD fading in,
// the player's name, the game-over screen with best score and reward, restart in place, and
// the way back to the main scene.
#include "app/scenes/MultiplayerScene.h"
#include "app/scenes/MatchScene.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/multiplayer/MPShapeTakeDamage.h"
#include "game/multiplayer/MPUi_Manager.h"
#include "game/multiplayer/MPWorldMirror.h"
#include "game/multiplayer/ServerTest.h"
#include "game/tank/PlayerMovement.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using polytank::WhichGuiIsOpen;

// Steps the multiplayer scene by hand in frames of a sixtieth of a second and checks the UI state,
// the HUD and an in-memory preference store along the way. The fixture sets process-wide state
// (preferences, log level, input, scene registry), and its destructor clears or resets it. Load()
// has to run before ui, hud or player is used, since they point into the scene it builds; a test
// that resets the scenes must load again. GameOver() and PressBack() write game or input state
// directly and then run frames, so the scene reacts through its own update.
struct MultiplayerScene : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::Scene* scene = nullptr;
    polytank::MPUi_Manager* ui = nullptr;
    polytank::GameUi_Manager* hud = nullptr;
    polytank::AllReferencesManager* player = nullptr;

    MultiplayerScene() {
        engine::PlayerPrefs::Use(store.get());
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        engine::Input::State() = engine::InputState{};
        std::string error;
        // ASSERT_TRUE cannot be used in a constructor, so a failed load is only recorded here and
        // the test body still runs.
        EXPECT_TRUE(app::LoadMatchData(error)) << error;
        engine::SceneManager::Reset();
        engine::SceneManager::Register(app::kMultiplayerSceneName, app::BuildMultiplayerScene);
        // The main scene only has to be somewhere to go.
        engine::SceneManager::Register(app::kMatchSceneName,
                                       [](engine::Scene& s) { s.CreateGameObject("MainSceneMarker"); });
    }
    ~MultiplayerScene() override {
        // The scenes go while the preference store is still attached. The store itself is a member
        // and so outlives this body, by which time PlayerPrefs no longer refers to it.
        engine::SceneManager::Reset();
        // Scene registrations outlive a reset; later runs in this process get the real one.
        engine::SceneManager::Register(app::kMatchSceneName, app::BuildMatchScene);
        engine::Input::State() = engine::InputState{};
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }

    /// Builds the scene and runs its first frame (the match starts).
    void Load() {
        scene = &engine::SceneManager::LoadNow(app::kMultiplayerSceneName, 3);
        ui = scene->FindObjectOfType<polytank::MPUi_Manager>(true);
        hud = scene->FindWithTag("GameUi_Manager")->GetComponent<polytank::GameUi_Manager>();
        player = scene->FindWithTag("GameController")
                     ->GetComponent<polytank::GameController>()
                     ->playerReferencesManager;
        Frame();
    }
    // Input set before the call is seen by this tick, because BeginFrame() comes last. The active
    // scene is fetched afresh on every call and not touched after EndFrame(), so the tests can
    // carry on across a change of scene.
    void Frame() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        s->Tick(1.f / 60.f);
        s->EndFrame();
        engine::SceneManager::AfterFrame();
        engine::Input::State().BeginFrame();
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.7 s gives 42 frames and 2.3 s gives 138.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i)
            Frame();
    }
    /// The player's tank dies with `score`, and the game-over screen comes up.
    void GameOver(int score) {
        // The score is written after the death and replaces whatever the match had earned. This
        // relies on the game-over screen reading it during the 42 frames that follow, not inside
        // Die().
        player->playerMovement->Die();
        hud->Score = score;
        Seconds(0.7f);
    }
    void PressBack() {
        engine::Input::State().backPressed = true;
        Frame();
    }
    bool InMainScene() const {
        return engine::SceneManager::GetActiveScene()->name() == app::kMatchSceneName;
    }
};

TEST_F(MultiplayerScene, TheMatchStartsAtOnceWithTheWorldFromTheAuthorityAndTheHudFadingIn) {
    Load();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    EXPECT_STREQ(ui->ScreenName(), "mp_match");
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(scene->FindWithTag("Ui_Manager"), nullptr); // no single-player menus here
    EXPECT_EQ(player->mpUi_Manager, ui);
    ASSERT_NE(polytank::ServerTest::INSTANCE, nullptr);
    const auto* mirror = scene->FindObjectOfType<polytank::MPWorldMirror>(true);
    EXPECT_EQ(mirror->ShapeObject(0) != nullptr, true);
    EXPECT_NE(mirror->DiamondObject(0), nullptr);
    EXPECT_EQ(scene->FindWithTag("AIEnemies_Manager"), nullptr);

    engine::CanvasGroup& group = *hud->game_Gui.thisCanvasGroup;
    // Load() has already run one frame, so the fade is sampled after 1, 13 and 31 frames. The last
    // sample is just over half a second in, and the fade must be complete by then.
    EXPECT_LT(group.alpha, 0.2f);
    Seconds(0.2f);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.8f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(group.interactable);
}

TEST_F(MultiplayerScene, ABlankStoredNameShowsTheDefaultAndStoresNothing) {
    struct Case {
        const char* stored;
        const char* shown;
        bool storedAgain;
    };
    for (const Case& c :
         {Case{nullptr, "Zelkor", false}, Case{"  \t ", "Zelkor", false}, Case{"Mira", "Mira", true}}) {
        // The assignment destroys the previous store, so PlayerPrefs has to be given the new one
        // before anything reads a preference.
        store = engine::MakeMemoryStore();
        engine::PlayerPrefs::Use(store.get());
        if (c.stored) store->SetString("PlayerName", c.stored);
        store->Flush();
        Load();
        const std::string label = hud->game_Gui.playerNameText->text;
        // rfind with position 0 matches only at the start, so the label may carry more text after
        // the name.
        EXPECT_EQ(label.rfind(c.shown, 0), 0u) << label;
        EXPECT_EQ(player->playerMovement->displayName, c.shown);
        // The stored value must be untouched after loading: the blank "  \t " stays as it was and
        // a missing key still reads as empty, although the default is on show.
        EXPECT_EQ(store->GetString("PlayerName"), c.stored ? c.stored : "");
        // Only a real name is stored again, and then flushed.
        const int flushes = store->flushCount();
        ui->SetPlayerName();
        EXPECT_EQ(store->flushCount() > flushes, c.storedAgain) << (c.stored ? c.stored : "(none)");
        // The scene is dropped here so that it is gone before the next case replaces the store it
        // was loaded with.
        engine::SceneManager::Reset();
    }
}

TEST_F(MultiplayerScene, TheRewardIsAGemPerThousandFromTenToForty) {
    Load();
    struct Case {
        float score;
        int reward;
    };
    // The thousands are cut off, not rounded, and then held between 10 and 40: 39999 gives 39,
    // 3000 gives 3 and is raised to 10, and 90000 gives 90 and is lowered to 40.
    for (const Case& c :
         {Case{3000.f, 10}, Case{25000.f, 25}, Case{90000.f, 40}, Case{0.f, 10}, Case{39999.f, 39}}) {
        ui->mpGameOver_Gui.SetRewardNumber(c.score);
        EXPECT_EQ(ui->mpGameOver_Gui.finalReward, c.reward) << c.score;
        EXPECT_EQ(ui->mpGameOver_Gui.consumablesNumber_Txt->text, "+" + std::to_string(c.reward));
    }
}

TEST_F(MultiplayerScene, TheGameOverScreenSavesGemsAndShowsTheBadgeOnlyForABetterScore) {
    struct Case {
        int stored, score;
        bool badge;
        int best;
    };
    // Equalling the best is not beating it: 500 against 500 shows no badge, while 501 shows it and
    // becomes the new best.
    for (const Case& c :
         {Case{500, 500, false, 500}, Case{500, 499, false, 500}, Case{500, 501, true, 501}}) {
        store = engine::MakeMemoryStore();
        engine::PlayerPrefs::Use(store.get());
        store->SetInt("BestScoreMP", c.stored);
        store->SetInt("Consumables", 4);
        Load();
        hud->Consumables = 3;
        GameOver(c.score);
        EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Between);
        EXPECT_STREQ(ui->ScreenName(), "mp_game_over");
        const polytank::MPGameOver_Gui& gui = ui->mpGameOver_Gui;
        EXPECT_TRUE(gui.thisPanel->activeSelf());
        EXPECT_FALSE(hud->game_Gui.thisPanel->activeSelf());
        EXPECT_EQ(gui.HighScore->activeSelf(), c.badge) << c.score;
        EXPECT_EQ(store->GetInt("BestScoreMP"), c.best);
        // The 4 stored gems plus the 3 picked up make 7. The reward, at least 10 for any score, is
        // not part of the total at this point.
        EXPECT_EQ(store->GetInt("Consumables"), 7);
        EXPECT_EQ(gui.score_Txt->text, "Score  " + std::to_string(c.score));
        EXPECT_EQ(gui.bestScore_Txt->text, "Best  " + std::to_string(c.best));
        // The screen comes in after a second's pause.
        EXPECT_LT(gui.thisCanvasGroup->alpha, 0.05f);
        // With the 42 frames GameOver() ran, these 138 make 180, so the fade must have finished
        // three seconds after the death.
        Seconds(2.3f);
        EXPECT_FLOAT_EQ(gui.thisCanvasGroup->alpha, 1.f);
        engine::SceneManager::Reset();
    }
}

TEST_F(MultiplayerScene, RestartPlaysAgainInPlace) {
    Load();
    hud->Consumables = 5;
    GameOver(1200);
    Seconds(2.3f);
    // Invoking the handler skips pointer input. The checks down to the next Seconds() run with no
    // frame in between, so they cover what the restart does at once.
    ui->mpGameOver_Gui.restart_Btn->onClick.Invoke();
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::CanQuit);
    // The gems were added to the store at game over, so a count left standing would be added again
    // at the next one.
    EXPECT_EQ(hud->Consumables, 0);
    EXPECT_EQ(hud->Score, 1200); // until the next death
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_FALSE(ui->mpGameOver_Gui.thisCanvasGroup->interactable);
    Seconds(0.9f);
    const polytank::MPGameOver_Gui& gui = ui->mpGameOver_Gui;
    EXPECT_FALSE(gui.thisPanel->activeSelf());
    // The group is locked while the panel fades out, then put back to full alpha and interactable
    // once the panel is hidden, which leaves it ready for the next game over.
    EXPECT_TRUE(gui.thisCanvasGroup->interactable);
    EXPECT_FLOAT_EQ(gui.thisCanvasGroup->alpha, 1.f);
    EXPECT_TRUE(hud->game_Gui.thisPanel->activeSelf());
    EXPECT_FLOAT_EQ(hud->game_Gui.thisCanvasGroup->alpha, 1.f);
    EXPECT_EQ(ui->restarts, 1);
}

TEST_F(MultiplayerScene, TheBackKeyLeavesDuringPlayAndIsIgnoredOnTheGameOverScreen) {
    Load();
    GameOver(800);
    PressBack();
    EXPECT_FALSE(InMainScene());
    EXPECT_EQ(ui->whichGuiIsOpen, WhichGuiIsOpen::Between);

    ui->Restart();
    Seconds(1.f);
    store->SetInt("BestScoreMP", 0); // as if another run had cleared it
    // Read after the game over has saved its own gems, so only the 2 set below may be added by
    // leaving.
    const int gems = store->GetInt("Consumables");
    hud->Consumables = 2; // picked up in the match being left
    const int flushes = store->flushCount();
    PressBack();
    Frame();
    EXPECT_TRUE(InMainScene());
    // The restart kept 800 on the HUD, and leaving compares that with the cleared best of 0, so
    // 800 is written back.
    EXPECT_EQ(store->GetInt("BestScoreMP"), 800); // the last match's score
    EXPECT_EQ(store->GetInt("Consumables"), gems + 2);
    EXPECT_GT(store->flushCount(), flushes);
    // The world's authority came along, ready for the next visit.
    ASSERT_NE(polytank::ServerTest::INSTANCE, nullptr);
    EXPECT_EQ(&polytank::ServerTest::INSTANCE->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(MultiplayerScene, ASecondVisitFindsTheWorldAsItWasLeft) {
    Load();
    polytank::ServerTest* first = polytank::ServerTest::INSTANCE;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->TakeDamageShape(0, 1000.f));
    // Taken after the hit, so a move caused by the damage is already counted and the later
    // comparison shows only what happened while away.
    const int moves = first->world.moves;
    ui->Menu();
    Frame();
    ASSERT_TRUE(InMainScene());
    engine::SceneManager::LoadScene(app::kMultiplayerSceneName);
    Frame();
    Frame();
    // ui, hud and player belonged to the scene that was left, so from here on everything is looked
    // up in the new one.
    engine::Scene* again = engine::SceneManager::GetActiveScene();
    ASSERT_EQ(again->name(), app::kMultiplayerSceneName);
    // Comparing pointers proves that the same object survived, not that an equal one was built.
    EXPECT_EQ(polytank::ServerTest::INSTANCE, first);
    EXPECT_EQ(first->world.moves, moves);
    // The scene's own copy has gone; the one left is the world that came along.
    EXPECT_EQ(again->Find("ServerTest"), &first->gameObject());
    const auto* mirror = again->FindObjectOfType<polytank::MPWorldMirror>(true);
    const polytank::ServerShape& record = first->world.ServerShapes[0];
    ASSERT_NE(mirror->ShapeObject(0), nullptr);
    // The record is a reference into the surviving world, so the new scene's mirror must have
    // placed its shape from that world's data.
    EXPECT_FLOAT_EQ(mirror->ShapeObject(0)->transform().position().x, record.positionValues.xPos);
}

} // namespace
