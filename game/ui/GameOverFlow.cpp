// The end of a life: the HUD fades out, the match's gems and best score are stored, and the
// game-over screen offers a restart, the main menu, a revive and free gems.
#include "game/ui/Ui_Manager.h"

#include "game/core/Difficutly.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/PrettyScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace polytank {

namespace {

/// The stored best at `difficulty` and the operation that stores a better one; none for a
/// difficulty that is not one of the three.
struct BestScoreKey {
    // Both pointers are set together or both are null, so a caller must test the one it needs
    // before calling it.
    bool (*save)(int) = nullptr;
    int (*load)() = nullptr;
};

BestScoreKey BestFor(std::string_view difficulty) {
    if (difficulty == Difficutly::BEGINNER)
        return {&Prefs_Saves::SaveBestScoreBEGINNER, &Prefs_Saves::LoadBestScoreBEGINNER};
    if (difficulty == Difficutly::INTERMEDIATE)
        return {&Prefs_Saves::SaveBestScoreINTERMEDIATE, &Prefs_Saves::LoadBestScoreINTERMEDIATE};
    if (difficulty == Difficutly::RANKED)
        return {&Prefs_Saves::SaveBestScoreRANKED, &Prefs_Saves::LoadBestScoreRANKED};
    // With this empty result StoreMatchResult reports no new best, and SetGameOver leaves the best
    // score, picture and difficulty label as they were.
    return {};
}

} // namespace

// The reward is one gem per 1000 points, rounded down and held between 10 and 40: a score of 25900
// gives 25, 4000 gives 10 and 90000 gives 40.
int GameOver_Gui::RewardFor(float score) {
    const int r = static_cast<int>(score * 0.001f);
    if (r < 10) return 10;
    if (r > 40) return 40;
    return r;
}

void GameOver_Gui::SetRewardNumber(float score) {
    // Kept as a number as well as text, so the amount on the label and the stored one agree.
    finalReward = RewardFor(score);
    if (consumablesNumber_Txt) consumablesNumber_Txt->text = "+" + std::to_string(finalReward);
}

// Without a HUD group there is nothing to fade, so the end runs at once. Otherwise it waits for
// the 0.6 s fade, during which the HUD takes no presses. Tweens already running on the group are
// killed first, since they would compete with the fade for its alpha.
void Ui_Manager::GameOverBegin() {
    SetWhichGuiIsOpen(WhichGuiIsOpen::Between);
    gameOverShown_ = true;
    engine::CanvasGroup* hud = gameUi_Manager ? gameUi_Manager->game_Gui.thisCanvasGroup : nullptr;
    if (!hud) {
        GameOverEnd();
        return;
    }
    hud->interactable = false;
    scene().tweens().Kill(hud);
    scene().tweens().Fade(*hud, 0.f, 0.6f).SetEase(engine::Ease::InCirc).OnComplete([this] {
        GameOverEnd();
    });
}

void Ui_Manager::GameOverEnd() {
    // Saving must come before SetGameOver, which loads the stored best score and shows lastGems_;
    // in the other order a new record would show the old best and the gems of an earlier match.
    SaveGameOver();
    SetGameOver();
    ++flow.game_overs;
    if (gameUi_Manager && gameUi_Manager->game_Gui.thisPanel)
        gameUi_Manager->game_Gui.thisPanel->SetActive(false);
    if (gameOver_Gui.thisPanel) gameOver_Gui.thisPanel->SetActive(true);
    if (engine::CanvasGroup* group = gameOver_Gui.thisCanvasGroup) {
        // The buttons take presses at once, while the screen is still fading in.
        group->interactable = true;
        // The alpha is zeroed by hand because the fade waits one second before it starts; until
        // then the active panel would be fully visible.
        group->alpha = 0.f;
        scene().tweens().Fade(*group, 1.f, 1.2f).SetDelay(1.f).SetEase(engine::Ease::OutCirc);
    }
    if (engine::RectTransform* rect = gameOver_Gui.thisRect) {
        rect->SetLocalScale(engine::Vector3(1.2f));
        scene()
            .tweens()
            .Scale(*rect, engine::Vector3(1.f), 1.2f)
            .SetDelay(1.f)
            .SetEase(engine::Ease::OutCirc);
    }
    PopUpVideo();
}

// Shared by a normal game over and a match left early. Clearing matchUnsaved_ keeps
// SaveUnfinishedMatch from storing the same gems again, and the flush comes after both saves so
// that it covers them.
bool Ui_Manager::StoreMatchResult(int score, int gems) {
    Prefs_Saves::SaveConsumables(gems);
    const BestScoreKey best = BestFor(gameController ? gameController->currentDifficulty : std::string());
    const bool newBest = best.save && best.save(score);
    matchUnsaved_ = false;
    FlushStore();
    return newBest;
}

void Ui_Manager::SaveGameOver() {
    const int score = gameUi_Manager ? gameUi_Manager->Score : 0;
    const int gems = gameUi_Manager ? gameUi_Manager->Consumables : 0;
    // Remembered separately for the label in SetGameOver, since Consumables goes back to 0 for the
    // next life.
    lastGems_ = gems;
    const bool newBest = StoreMatchResult(score, gems);
    if (gameOver_Gui.HighScore) gameOver_Gui.HighScore->SetActive(newBest);
}

void Ui_Manager::SaveUnfinishedMatch() {
    // A match left by quitting keeps what it earned, as its game over would have.
    if (!matchUnsaved_ || !MatchRunning()) return;
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    // No game over has run here, so the score is taken straight from the tank's experience, with
    // the fraction dropped.
    const int score = hub && hub->upgradeManager ? static_cast<int>(hub->upgradeManager->exp) : 0;
    const int gems = gameUi_Manager ? gameUi_Manager->Consumables : 0;
    if (gameUi_Manager) {
        gameUi_Manager->Score = score;
        // The amount was copied to gems above, so zeroing the counter loses nothing and keeps it
        // from being counted twice.
        gameUi_Manager->Consumables = 0;
    }
    StoreMatchResult(score, gems);
}

void Ui_Manager::SetGameOver() {
    IsRewardedVideo_Available();
    const std::string difficulty = gameController ? gameController->currentDifficulty : std::string();
    const int score = gameUi_Manager ? gameUi_Manager->Score : 0;
    const BestScoreKey best = BestFor(difficulty);
    if (best.load) {
        if (gameOver_Gui.bestScore_Txt)
            gameOver_Gui.bestScore_Txt->text =
                "Best  " + PrettyScore::BeautifyScore(static_cast<float>(best.load()));
        // The last case needs no test: best.load is set only for the three known difficulties, so
        // what remains is RANKED.
        engine::Sprite* picture = difficulty == Difficutly::BEGINNER       ? gameOver_Gui.beginner
                                  : difficulty == Difficutly::INTERMEDIATE ? gameOver_Gui.intermediate
                                                                           : gameOver_Gui.ranked;
        if (gameOver_Gui.difficultyImage) gameOver_Gui.difficultyImage->sprite = picture;
        if (gameOver_Gui.difficulty_Txt) gameOver_Gui.difficulty_Txt->text = difficulty;
    }
    if (gameOver_Gui.score_Txt)
        gameOver_Gui.score_Txt->text = "Score  " + PrettyScore::BeautifyScore(static_cast<float>(score));
    if (gameOver_Gui.gemsEarned_Txt) gameOver_Gui.gemsEarned_Txt->text = "+" + std::to_string(lastGems_);
    gameOver_Gui.SetRewardNumber(static_cast<float>(score));
}

void Ui_Manager::LeaveGameOver() {
    gameOverShown_ = false;
    // A choice made while the screen still comes in must not be undone by its entry tweens.
    if (gameOver_Gui.thisCanvasGroup) scene().tweens().Kill(gameOver_Gui.thisCanvasGroup, true);
    if (gameOver_Gui.thisRect) scene().tweens().Kill(gameOver_Gui.thisRect, true);
    DeclinePopUp();
}

void Ui_Manager::PressRestart() {
    Resets();
    Restart();
}

void Ui_Manager::Restart() {
    SetWhichGuiIsOpen(WhichGuiIsOpen::CanQuit);
    if (gameUi_Manager) gameUi_Manager->Consumables = 0;
    LeaveGameOver();
    // Undoes what GameOverEnd switched on, so the buttons of the screen being left take no second
    // press.
    if (gameOver_Gui.thisCanvasGroup) gameOver_Gui.thisCanvasGroup->interactable = false;
    ++flow.restarts;
    ++flow.matches;
    SpawnPlayerRestart();
}

void Ui_Manager::SpawnPlayerRestart() {
    SpawnPlayer();
    if (gameController) gameController->KillHighEnemies();
    RestartGame();
}

// Unlike Restart, this leaves flow.matches alone and does not call Resets or SpawnPlayer: the same
// tank goes on with its experience, level and class.
void Ui_Manager::Revive() {
    SetWhichGuiIsOpen(WhichGuiIsOpen::CanQuit);
    // The match's gems were stored at its game over; the revived life counts afresh.
    if (gameUi_Manager) gameUi_Manager->Consumables = 0;
    LeaveGameOver();
    if (gameOver_Gui.thisCanvasGroup) gameOver_Gui.thisCanvasGroup->interactable = false;
    ++flow.revives;
    SpawnPlayerRevive();
}

// The tank is placed and the camera pointed at it before it is activated, so it does not appear at
// the spot where it died. Without a tank only the fade runs.
void Ui_Manager::SpawnPlayerRevive() {
    if (engine::GameObject* tank = player()) {
        if (gameValues_Manager)
            // SetPlayer settles for the least crowded spot after a bounded number of draws.
            while (!gameValues_Manager->SetPlayer(*tank)) {
            }
        if (smoothCameraFollow) smoothCameraFollow->SetPlayer(&tank->transform());
        tank->SetActive(true);
        if (PlayerMovement* movement = PlayerController()) movement->Revive();
        // StoreMatchResult cleared this at the game over. Setting it again lets
        // SaveUnfinishedMatch store the gems gathered since the revive if the player quits.
        matchUnsaved_ = true;
    }
    ReviveFade();
}

} // namespace polytank
