/*
 * Runs the multiplayer screens as a loop: Start prepares the tank and HUD and calls Play,
 * GameOverBegin fades the HUD and leads to GameOverEnd, and Restart puts the tank back while
 * Restart_CR swaps the screens. whichGuiIsOpen separates play (CanQuit) from game over (Between),
 * and decides whether the back key works and whether leaving still has a match to save. Saved gems
 * are later zeroed on the HUD, since saving adds them to the stored total. Fades mix tweens and
 * named routines, so a new phase stops those that would fight it.
 */
#include "game/multiplayer/MPUi_Manager.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/PackagesManager.h"
#include "game/ui/PrettyScore.h"

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <string>

namespace polytank {

namespace {
constexpr const char* kDefaultName = "Zelkor"; // the name of a player who gave none
constexpr float kHudFadeIn = 0.4f;             // seconds
constexpr float kHudFadeOut = 0.6f;            // seconds
constexpr float kPanelDelay = 1.f;             // seconds before the game-over screen shows
constexpr float kPanelShow = 1.2f;             // seconds it takes to fade and settle in
constexpr float kPanelFadeOut = 0.4f;          // seconds, on restart

// Walks the whole subtree depth first and sets the active flag of every descendant, leaving t
// itself alone.
void SetActiveBelow(engine::Transform& t, bool active) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        child->gameObject().SetActive(active);
        SetActiveBelow(*child, active);
    }
}
} // namespace

void MPUi_Manager::Awake() {
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
}

void MPUi_Manager::Start() {
    // The skin goes on before Play spawns the tank, so the tank appears already dressed.
    SetSelectedBody();
    Bind(mpGameOver_Gui.restart_Btn, &MPUi_Manager::RestartPressed);
    Bind(mpGameOver_Gui.menu_Btn, &MPUi_Manager::Menu);
    Bind(mpGameOver_Gui.rate_Btn, &MPUi_Manager::RatePressed);
    // A null action still makes the click sound; the button has no other effect from here.
    Bind(mpGameOver_Gui.share_Btn, nullptr);
    Bind(mpGameOver_Gui.revive_Btn, nullptr);
    Bind(mpGameOver_Gui.consumables_Btn, nullptr);
    if (gameUi_Manager) {
        // The counters are cleared before Play, so nothing left on the HUD counts towards the new
        // match.
        gameUi_Manager->Consumables = 0;
        gameUi_Manager->Score = 0;
        gameUi_Manager->ResetUpgradePanel();
        gameUi_Manager->ResetEnergyBars();
        gameUi_Manager->ResetLevelUpPanel();
    }
    Play();
}

void MPUi_Manager::Update() {
    // Back stops working as soon as a game over begins, even while the HUD is still fading,
    // because GameOverBegin leaves CanQuit at once.
    if (engine::Input::backPressed() && whichGuiIsOpen == WhichGuiIsOpen::CanQuit) Menu();
}

const char* MPUi_Manager::ScreenName() const {
    // Between is set when the HUD starts to fade, so the report says "mp_game_over" before that
    // screen is up.
    return whichGuiIsOpen == WhichGuiIsOpen::Between ? "mp_game_over" : "mp_match";
}

void MPUi_Manager::Bind(engine::Button* button, void (MPUi_Manager::*action)()) {
    if (!button) return;
    // The listener captures this, so the manager has to outlive the button's listener list.
    button->onClick.AddListener([this, action] {
        if (action) (this->*action)();
        if (audio_Manager) audio_Manager->MenuClick();
    });
}

void MPUi_Manager::RestartPressed() {
    if (gameUi_Manager) {
        gameUi_Manager->ResetUpgradePanel();
        gameUi_Manager->ResetEnergyBars();
        gameUi_Manager->ResetLevelUpPanel();
    }
    Restart();
}

void MPUi_Manager::RatePressed() {
    if (gameUi_Manager) gameUi_Manager->Rate();
}

void MPUi_Manager::SetSelectedBody() {
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    if (!prefs_Players || !hub) return;
    // If the row or its body cannot be found, the tank keeps its present look, since nothing is
    // switched off before both are known.
    const PlayersSetUp* row = prefs_Players->ResolveSelectedPlayer();
    if (!row) return;
    engine::Transform* bodies = hub->transform().Find("Mesh/Bodies");
    engine::Transform* body = bodies ? bodies->Find(row->columnName) : nullptr;
    if (!body) return;
    // Everything under Bodies goes off first, nested parts included. The chosen body therefore
    // needs its own flag and those of all its descendants set again, or it would show with parts
    // missing.
    SetActiveBelow(*bodies, false);
    body->gameObject().SetActive(true);
    SetActiveBelow(*body, true);
    if (hub->playerMovement) hub->playerMovement->SetUpMeshValues(body);
    hub->SetRotationType(static_cast<RotateType>(prefs_Players->ReturnRotateType(row->columnName)), body);
    hub->InitiazeTransforms();
}

void MPUi_Manager::Play() {
    if (gameController) {
        Prefs_Saves::SaveDifficulty(gameController->currentDifficultyUI);
        gameController->currentDifficulty = gameController->currentDifficultyUI;
    }
    ++matches;
    SetPlayerName();
    SpawnPlayer();
}

void MPUi_Manager::SetPlayerName() {
    std::string name = Prefs_Saves::LoadPlayer_Name();
    // A name of two spaces has no character outside the whitespace set, so the search yields npos
    // and the default is used for this match without being stored.
    if (name.find_last_not_of(" \t\r\n\v\f") == std::string::npos) {
        name = kDefaultName;
    } else {
        Prefs_Saves::SavePlayer_Name(name);
        engine::PlayerPrefs::Save();
    }
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    PlayerMovement* movement = hub ? hub->playerMovement : nullptr;
    if (movement) {
        movement->displayName = name;
        // The label reads "name (score)"; the controller writes it, escaping any markup.
        movement->SetExp(hub->upgradeManager ? hub->upgradeManager->exp : 0.f);
    } else if (gameUi_Manager && gameUi_Manager->game_Gui.playerNameText) {
        // With no PlayerMovement to write the label, the bare name goes to the HUD and is escaped
        // here, so markup typed into a name shows as text.
        gameUi_Manager->game_Gui.playerNameText->text = engine::EscapeRichText(name);
    }
}

void MPUi_Manager::PlaceTank() {
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    if (!hub) return;
    engine::GameObject& tank = hub->gameObject();
    // SetPlayer reports an occupied spot with false and settles for the least crowded one
    // after a bounded number of draws, so this ends.
    if (gameValues_Manager)
        while (!gameValues_Manager->SetPlayer(tank)) {
        }
    if (smoothCameraFollow) smoothCameraFollow->SetPlayer(&tank.transform());
    // An inactive tank is moved before it is switched on, so it does not show at its old spot; its
    // values are initialised once it is active.
    tank.SetActive(true);
    if (hub->playerMovement) hub->playerMovement->InitializeValues();
}

void MPUi_Manager::SpawnPlayer() {
    PlaceTank();
    FadeHudIn(kHudFadeIn);
}

void MPUi_Manager::FadeHudIn(float seconds) {
    Game_Gui* hud = gameUi_Manager ? &gameUi_Manager->game_Gui : nullptr;
    if (!hud || !hud->thisPanel) return;
    hud->thisPanel->SetActive(true);
    if (!hud->thisCanvasGroup) return;
    // A fade-out still running on this group would pull alpha down while the routine raises it.
    scene().tweens().Kill(hud->thisCanvasGroup);
    hud->thisCanvasGroup->interactable = true;
    hud->thisCanvasGroup->alpha = 0.f;
    // Stopping the earlier run keeps two routines from adding to the same alpha, which would make
    // the fade too fast.
    StopRoutine("FadeHudIn_CR");
    StartRoutine("FadeHudIn_CR", FadeHudIn_CR(seconds));
}

engine::Routine MPUi_Manager::FadeHudIn_CR(float seconds) {
    // FadeHudIn has already checked the manager and the group, so this routine must be started
    // through it.
    engine::CanvasGroup* group = gameUi_Manager->game_Gui.thisCanvasGroup;
    // One step a frame, so the HUD is fully up `seconds` after it appeared at any frame rate.
    while (group->alpha < 1.f) {
        co_await engine::NextFrame{};
        // Over 0.4 seconds, a 0.02 second frame adds 0.05, which takes about 20 frames; min keeps
        // the last step from passing 1.
        group->alpha = std::min(1.f, group->alpha + engine::Time::deltaTime() / seconds);
    }
}

void MPUi_Manager::GameOverBegin() {
    whichGuiIsOpen = WhichGuiIsOpen::Between;
    ++gameOvers;
    // Both routines would undo the game over: the first raises the HUD that is about to fade, the
    // second hides the game-over panel and then brings the HUD back.
    StopRoutine("FadeHudIn_CR");
    StopRoutine("Restart_CR");
    engine::CanvasGroup* group = gameUi_Manager ? gameUi_Manager->game_Gui.thisCanvasGroup : nullptr;
    // With no group to fade there would be no completion callback, so the end is called directly.
    if (!group) {
        GameOverEnd();
        return;
    }
    group->interactable = false;
    // The game-over screen waits for this callback. From death it is 0.6 seconds of HUD fade, 1
    // second of delay and 1.2 seconds of settling, 2.8 seconds until it is fully shown.
    scene().tweens().Fade(*group, 0.f, kHudFadeOut).SetEase(engine::Ease::InCirc).OnComplete([this] {
        GameOverEnd();
    });
}

void MPUi_Manager::GameOverEnd() {
    // Saving comes before filling in the texts, so a new record is already stored when SetGameOver
    // reads the best score.
    SaveGameOver();
    SetGameOver();
    if (gameUi_Manager && gameUi_Manager->game_Gui.thisPanel)
        gameUi_Manager->game_Gui.thisPanel->SetActive(false);
    MPGameOver_Gui& gui = mpGameOver_Gui;
    if (gui.thisPanel) gui.thisPanel->SetActive(true);
    engine::TweenManager& tweens = scene().tweens();
    if (gui.thisCanvasGroup) {
        tweens.Kill(gui.thisCanvasGroup);
        gui.thisCanvasGroup->interactable = true;
        // The panel is active but at alpha 0, so it stays unseen through the delay before the
        // tween raises it.
        gui.thisCanvasGroup->alpha = 0.f;
        tweens.Fade(*gui.thisCanvasGroup, 1.f, kPanelShow)
            .SetDelay(kPanelDelay)
            .SetEase(engine::Ease::OutCirc);
    }
    if (gui.thisRect) {
        tweens.Kill(gui.thisRect);
        // The panel starts at 1.2 times its size and shrinks to normal while it fades in, with the
        // same delay and duration.
        gui.thisRect->SetLocalScale(engine::Vector3(1.2f));
        tweens.Scale(*gui.thisRect, engine::Vector3(1.f), kPanelShow)
            .SetDelay(kPanelDelay)
            .SetEase(engine::Ease::OutCirc);
    }
}

void MPUi_Manager::SaveGameOver() {
    const int score = gameUi_Manager ? gameUi_Manager->Score : 0;
    Prefs_Saves::SaveConsumables(gameUi_Manager ? gameUi_Manager->Consumables : 0);
    // The result tells whether this score is a new best and drives the badge, which is also
    // switched off when it is not.
    const bool best = Prefs_Saves::SaveBestScoreMP(score);
    if (mpGameOver_Gui.HighScore) mpGameOver_Gui.HighScore->SetActive(best);
    engine::PlayerPrefs::Save();
}

void MPUi_Manager::SetGameOver() {
    const int score = gameUi_Manager ? gameUi_Manager->Score : 0;
    MPGameOver_Gui& gui = mpGameOver_Gui;
    if (gui.score_Txt)
        gui.score_Txt->text = "Score  " + PrettyScore::BeautifyScore(static_cast<float>(score));
    if (gui.bestScore_Txt)
        gui.bestScore_Txt->text =
            "Best  " + PrettyScore::BeautifyScore(static_cast<float>(Prefs_Saves::LoadBestScoreMP()));
    gui.SetRewardNumber(static_cast<float>(score));
}

void MPUi_Manager::Restart() {
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    ++restarts;
    // SaveGameOver has already added these gems to the stored total; left here, they would be
    // added again at the next game over.
    if (gameUi_Manager) gameUi_Manager->Consumables = 0;
    MPGameOver_Gui& gui = mpGameOver_Gui;
    // A screen still settling in stops where it is; the restart fade takes it from there.
    if (gui.thisCanvasGroup) {
        scene().tweens().Kill(gui.thisCanvasGroup);
        // Blocks further presses on the panel while it fades out; Restart_CR turns input back on
        // once the panel is hidden.
        gui.thisCanvasGroup->interactable = false;
    }
    if (gui.thisRect) scene().tweens().Kill(gui.thisRect, true);
    // The tank is back in the arena at once, while the game-over screen is still fading over it.
    PlaceTank();
    StopRoutine("Restart_CR");
    StartRoutine("Restart_CR", Restart_CR());
}

engine::Routine MPUi_Manager::Restart_CR() {
    MPGameOver_Gui& gui = mpGameOver_Gui;
    if (gui.thisCanvasGroup) {
        gui.thisCanvasGroup->alpha = 1.f;
        while (gui.thisCanvasGroup->alpha > 0.f) {
            co_await engine::NextFrame{};
            // A 0.02 second frame takes off 0.05, so the fade lasts about 20 frames; max stops it
            // at exactly 0, which ends the loop.
            gui.thisCanvasGroup->alpha =
                std::max(0.f, gui.thisCanvasGroup->alpha - engine::Time::deltaTime() / kPanelFadeOut);
        }
    }
    // Hidden before alpha goes back to 1, otherwise the panel would flash up again.
    if (gui.thisPanel) gui.thisPanel->SetActive(false);
    if (gui.thisCanvasGroup) {
        gui.thisCanvasGroup->interactable = true;
        gui.thisCanvasGroup->alpha = 1.f;
    }
    // The HUD starts only when the panel is gone, so it is fully up about 0.8 seconds after the
    // restart.
    FadeHudIn(kHudFadeIn);
}

void MPUi_Manager::SaveRunningMatch() {
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    // Once a game over has begun this does nothing, as GameOverEnd does the saving; without this
    // test Menu would add the same gems again.
    if (whichGuiIsOpen != WhichGuiIsOpen::CanQuit || !hub || !hub->gameObject().activeSelf()) return;
    if (gameUi_Manager) {
        Prefs_Saves::SaveConsumables(gameUi_Manager->Consumables);
        // Zeroed once saved, so quitting right after Menu adds nothing more.
        gameUi_Manager->Consumables = 0;
    }
    // The cast drops the fraction: 137.9 experience is offered as 137.
    if (hub->upgradeManager) Prefs_Saves::SaveBestScoreMP(static_cast<int>(hub->upgradeManager->exp));
}

void MPUi_Manager::OnApplicationQuit() {
    SaveRunningMatch();
    engine::PlayerPrefs::Save();
}

void MPUi_Manager::Menu() {
    // Has to run before the mode and counters are reset below, since it reads both.
    SaveRunningMatch();
    const int score = gameUi_Manager ? gameUi_Manager->Score : 0;
    Prefs_Saves::SaveBestScoreMP(score);
    // The scene is about to go: the best score reaches the disk now rather than at the next
    // flush someone else makes.
    engine::PlayerPrefs::Save();
    whichGuiIsOpen = WhichGuiIsOpen::CanQuit;
    if (gameUi_Manager) {
        gameUi_Manager->Score = 0;
        gameUi_Manager->Consumables = 0;
    }
    engine::SceneManager::LoadScene("MainScene");
}

void MPUi_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameValues_Manager);
    map.Remap(gameUi_Manager);
    map.Remap(gameController);
    map.Remap(prefs_Players);
    map.Remap(packagesManager);
    map.Remap(audio_Manager);
    map.Remap(smoothCameraFollow);
}

} // namespace polytank
