#pragma once
// The single-player scene's menu controller: every menu screen (main menu, shop, upgrades,
// settings, difficulty pop-up, tutorial, game over, reward pop-up), the screen state, the
// timed transitions between screens, the controls' handlers and the back key. The match runs
// behind the menus; Play starts the player's life, the game-over screen ends or resumes it.

#include "game/core/GameTypes.h"
#include "game/ui/MenuPanels.h"

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Ease.h"

#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace polytank {

class Audio_Manager;
class GameController;
class GameUi_Manager;
class GameValues_Manager;
class PlayerMovement;
class Prefs_Players;
class SmoothCameraFollow;

/// What a run of the game did with its menus (reports and tests).
struct MenuFlowCounts {
    int matches = 0;    // lives started by Play or a restart
    int game_overs = 0; // game-over screens reached
    int restarts = 0;
    int revives = 0;
    int free_gems = 0;    // free-gems rewards taken
    int gems_granted = 0; // gems those rewards added
    int to_menu = 0;      // returns from the game-over screen to the main menu
    /// Screens around the match opened from the main menu (the skin grid from the shop).
    struct Visits {
        int shop = 0, skin_grid = 0, upgrades = 0, settings = 0, difficulty = 0, tutorial = 0;
    } visits;
};

class Ui_Manager : public engine::Component {
    POLY_COMPONENT(Ui_Manager)
public:
    GameValues_Manager* gameValues_Manager = nullptr; // spawn placement
    GameUi_Manager* gameUi_Manager = nullptr;         // the HUD, its Score and Consumables
    GameController* gameController = nullptr;         // the player's tank and the difficulty
    Prefs_Players* prefs_Players = nullptr;           // the skin catalogue
    Audio_Manager* audio_Manager = nullptr;           // the click sound
    SmoothCameraFollow* smoothCameraFollow = nullptr;

    Main_Gui main_Gui;
    // The screens around the match, built and run by their own components.
    MenuScreen settings_Gui;
    MenuScreen aiDifficulty_Gui;
    MenuScreen shopSelect_Gui;
    MenuScreen shop_Gui;
    MenuScreen upgradeStas_Gui;
    MenuScreen tutorial_Gui;
    ShopUnlock_Gui shopUnlock_Gui;
    engine::GameObject* menuTank = nullptr; // the display tank the main menu stands over the arena
    GameOver_Gui gameOver_Gui;
    Animation_Gui animation_Gui;
    Loading_Gui loading_Gui;
    PopUpVideo_Gui popUpVideo_Gui;

    LastPressed_AdButton Last_AdButton = LastPressed_AdButton::Revive; // reward button pressed last
    int popUpVideoCnt = 0;                                             // reward pop-up calls, 0 to 4
    MenuFlowCounts flow;

    // ---- Screen state ------------------------------------------------------------------------
    WhichGuiIsOpen whichGuiIsOpen() const { return whichGuiIsOpen_; }
    void SetWhichGuiIsOpen(WhichGuiIsOpen guiIsOpen) { whichGuiIsOpen_ = guiIsOpen; }
    /// The screen shown now, as the headless report names it: "main_menu", "match",
    /// "game_over", "reward_popup", "shop", "skin_grid", "upgrades", "settings", "difficulty",
    /// "tutorial" or "transition".
    const char* ScreenName() const;
    /// Whether a screen transition or the game-over sequence is under way.
    bool InTransition() const;
    /// The root of the screen that takes the keyboard and the gamepad now (the reward pop-up
    /// over the game-over screen), or null during a match and a transition.
    engine::GameObject* FocusedScreen() const;
    /// Whether the player's tank is alive in a running match.
    bool MatchRunning() const;

    // ---- Transitions: each restarts its own routine when triggered again ----------------------
    void OpenShopSelect();
    void CloseShopSelect();
    void OpenShop();
    void CloseShop();
    void CloseShopAfterSelect();
    void OpenUpgradeStats();
    void CloseUpgradeStats();
    void OpenAIDifficulty();
    /// Starts a match from the difficulty pop-up (its OK, or the back key on it): PlayFromPopUp,
    /// then AIDifficultyToHud.
    void CloseAIDifficulty();
    /// The match the difficulty pop-up starts: name, spawn, tank on.
    void PlayFromPopUp();
    /// Cross-fade from the difficulty pop-up to the HUD, ending in a running match.
    void AIDifficultyToHud();
    void OpenSettings();
    void CloseSettings();
    /// Instant: the tutorial has no fade.
    void OpenTutorial();
    void CloseTutorial();
    /// The tutorial's own controller says it opened or closed.
    void TutorialShown(bool open);
    /// Cross-fade from the main menu to the HUD.
    void CloseMainMenu();
    /// From the game-over screen back to the main menu: counters cleared, cover fade.
    void Menu();
    /// Cross-fade from the game-over screen to the HUD, reward buttons reset at its end.
    void RestartGame();
    /// Every screen switched on once, invisibly, then put away; the main menu stays.
    void Loading();
    /// The Escape / back key, by state: quits on the main menu and in a match, closes the
    /// screen it is on, and does nothing during a transition or the game-over screen.
    void Android_BackButton();

    // ---- Main menu ---------------------------------------------------------------------------
    /// The play button: HUD reset, the match started, the menu faded out.
    void PressPlay();
    /// Starts the match with the menu gone at once (scenarios that stage a match).
    void StartMatchAtOnce();
    void Resets();
    /// Name, spawn, tank on; the main menu stops taking input at once.
    void Play();
    void CheckCanPlay();
    /// The multiplayer button: the typed name goes along, then the multiplayer scene replaces
    /// this one at the end of the frame.
    void OpenMultiplayer();
    /// Takes the name field's text (stored and flushed) unless it is blank, else the title's.
    void SetPlayerName();
    /// The name Play gives the player for the field's text `typed`: `typed` as it stands unless
    /// it is empty or blank at its end, then `fallback`.
    static std::string ChooseDisplayName(std::string_view typed, std::string_view fallback);
    void SpawnPlayer();
    /// Dresses the player's tank and the shop's model in the selected skin (the first skin,
    /// then stored, when the stored one is gone).
    void SetSelectedBody();
    /// Switches off every descendant of `parent`, not `parent` itself.
    static void DeactivateChilds(engine::Transform& parent);
    /// Switches on `parent` and every descendant.
    static void ActivateChilds(engine::Transform& parent);

    // ---- Game over, restart, revive ----------------------------------------------------------
    /// The player's tank died: the HUD fades out and the game-over screen comes.
    void GameOverBegin();
    void GameOverEnd();
    /// Stores the match's gems and its best score at the difficulty; shows the new-best marker.
    void SaveGameOver();
    void SetGameOver();
    /// The restart button: HUD reset, then Restart.
    void PressRestart();
    void Restart();
    void SpawnPlayerRestart();
    /// Back into the same match where a free spot is found (the revive reward).
    void Revive();
    void SpawnPlayerRevive();

    // ---- Reward buttons and pop-up -----------------------------------------------------------
    void AdLogic();
    void RewardedCompleted();
    void IsRewardedVideo_Available();
    void SetState_RewardedButtons(bool state);
    void ResetAdButtons();
    /// Offers a reward still available on the pop-up: on the first call, then every fifth.
    void PopUpVideo();
    /// Closes the pop-up without taking anything.
    void DeclinePopUp();
    bool ReviveAvailable() const;
    bool GemsAvailable() const;

    /// Flushes the store; a refusal shows a notice on the menus instead of passing silently.
    /// Returns whether the saves reached the disk.
    bool FlushStore();
    /// The notice shown while the saves cannot be written (empty when all is well).
    const std::string& storeNotice() const { return storeNotice_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct CoverFade {
        float duration = 0.3f; // seconds per phase
        engine::GameObject* off = nullptr;
        engine::GameObject* on = nullptr;
        WhichGuiIsOpen endState = WhichGuiIsOpen::CanQuit;
        bool setBetween = true;
        engine::Ease ease = engine::Ease::Linear;
        engine::CanvasGroup* showReady = nullptr; // set to alpha 1, interactable at the swap
        void (Ui_Manager::*atEnd)() = nullptr;
        void (Ui_Manager::*atSwap)() = nullptr;
    };
    struct CrossFade {
        engine::CanvasGroup* fromGroup = nullptr;
        engine::GameObject* fromPanel = nullptr;
        engine::CanvasGroup* toGroup = nullptr;
        engine::GameObject* toPanel = nullptr;
        bool setBetween = false;
        void (Ui_Manager::*atEnd)() = nullptr;
    };
    static constexpr float kCrossFadeSeconds = 0.4f;

    engine::Routine CoverFade_CR(CoverFade fade);
    engine::Routine CrossFade_CR(CrossFade fade);
    engine::Routine Loading_CR();
    void Launch(const char* name, engine::Routine routine);
    /// A cross-fade from the given screen to the HUD.
    CrossFade ToHud(engine::CanvasGroup* fromGroup, engine::GameObject* fromPanel,
                    void (Ui_Manager::*atEnd)()) const;
    void ReviveFade();
    /// Stops the game-over screen's entry tweens, so a quick choice is not undone by them.
    void LeaveGameOver();
    PlayerMovement* PlayerController() const;
    /// The display tank stands in the arena's middle only while no match runs.
    void ShowDisplayTank();
    void EndAIDifficulty();
    void BindControls();
    void Bind(engine::Button* button, void (Ui_Manager::*action)());
    void Click();
    void ShowNotice();
    /// Stores the gems and best score of a match left without a game over (quit).
    void SaveUnfinishedMatch();
    /// Adds `gems` to the stored gems, stores `score` when it beats the best at the match's
    /// difficulty and flushes; true for a new best.
    bool StoreMatchResult(int score, int gems);
    /// Accepts the reward the pop-up offers.
    void AcceptPopUp(LastPressed_AdButton reward);
    engine::GameObject* player() const;

    WhichGuiIsOpen whichGuiIsOpen_ = WhichGuiIsOpen::CanQuit;
    bool matchUnsaved_ = false;  // a life is running whose gems and score are not stored yet
    bool gameOverShown_ = false; // the game-over sequence has begun and not been left
    int lastGems_ = 0;           // gems the last game over stored
    std::string storeNotice_;
};

} // namespace polytank
