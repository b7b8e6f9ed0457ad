/*
 * Sets up the menus, routes button presses and the back key to their actions, and works out which
 * screen is showing. Awake restores the stored name, then Start dresses the tank, binds the
 * buttons and launches the warm-up. Afterwards whichGuiIsOpen_, which the transitions write as
 * they run, decides what the back key does. The screen queries combine it with the running
 * routines and the tank's active flag, since the state alone cannot tell a menu from a match.
 */
#include "game/ui/Ui_Manager.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace polytank {

namespace {

// Every transition routine; while one runs the screens are changing hands.
constexpr const char* kTransitions[] = {
    "OpenShopSelect_CR",
    "CloseShopSelect_CR",
    "OpenShop_CR",
    "CloseShop_CR",
    "CloseShopAfterSelect_CR",
    "OpenUpgradeStats_CR",
    "CloseUpgradeStats_CR",
    "OpenAIDifficulty_CR",
    "CloseAIDifficulty_CR",
    "OpenSettings_CR",
    "CloseSettings_CR",
    "CloseMainMenu_CR",
    "Menu_CR",
    "RestartGame_CR",
    "Revive_CR",
};

bool IsOn(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

} // namespace

void Ui_Manager::Awake() {
    whichGuiIsOpen_ = WhichGuiIsOpen::CanQuit;
    // Room for every tween the menus and a busy match run at once, made before play.
    scene().tweens().SetCapacity(4000);
    if (Prefs_Saves::LoadRunOnlyOnce()) Prefs_Saves::SaveRunOnlyOnce(false);
    if (main_Gui.playerNameInput) {
        main_Gui.playerNameInput->characterLimit = Prefs_Saves::kPlayerNameLimit;
        const std::string stored = Prefs_Saves::LoadPlayer_Name();
        // Set without notifying, so restoring the name does not count as the player typing it.
        // With nothing stored the field keeps the text it has.
        if (!stored.empty()) main_Gui.playerNameInput->SetTextWithoutNotify(stored);
    }
}

void Ui_Manager::Start() {
    SetSelectedBody();
    BindControls();
    Loading();
}

void Ui_Manager::Click() {
    if (audio_Manager) audio_Manager->MenuClick();
}

// A null button is skipped, so a scene may lack some of them. A null action still gives the click
// sound, which is all the leaderboard and share buttons do here. The action runs before the sound.
void Ui_Manager::Bind(engine::Button* button, void (Ui_Manager::*action)()) {
    if (!button) return;
    button->onClick.AddListener([this, action] {
        if (action) (this->*action)();
        Click();
    });
}

void Ui_Manager::BindControls() {
    Bind(main_Gui.play_Btn, &Ui_Manager::PressPlay);
    Bind(main_Gui.shop_Btn, &Ui_Manager::OpenShopSelect);
    Bind(main_Gui.upgradeStats_Btn, &Ui_Manager::OpenUpgradeStats);
    Bind(main_Gui.tutorial_Btn, &Ui_Manager::OpenTutorial);
    Bind(main_Gui.leaderboard_Btn, nullptr);
    Bind(main_Gui.settings_Btn, &Ui_Manager::OpenSettings);
    Bind(main_Gui.difficulty_Btn, &Ui_Manager::OpenAIDifficulty);
    Bind(main_Gui.multiplayer_Btn, &Ui_Manager::OpenMultiplayer);
    // The other screens bind their own buttons; their closing runs the transitions here.
    Bind(gameOver_Gui.restart_Btn, &Ui_Manager::PressRestart);
    Bind(gameOver_Gui.menu_Btn, &Ui_Manager::Menu);
    if (gameOver_Gui.rate_Btn)
        gameOver_Gui.rate_Btn->onClick.AddListener([this] {
            if (gameUi_Manager) gameUi_Manager->Rate();
            Click();
        });
    Bind(gameOver_Gui.share_Btn, nullptr);
    if (gameOver_Gui.revive_Btn)
        gameOver_Gui.revive_Btn->onClick.AddListener([this] {
            // Recorded before the call because AdLogic takes no argument: this field is what tells
            // the revive button from the consumables button.
            Last_AdButton = LastPressed_AdButton::Revive;
            AdLogic();
            Click();
        });
    if (gameOver_Gui.consumables_Btn)
        gameOver_Gui.consumables_Btn->onClick.AddListener([this] {
            Last_AdButton = LastPressed_AdButton::EarnConsumable;
            AdLogic();
            Click();
        });
}

void Ui_Manager::Update() {
    if (!engine::Input::backPressed()) return;
    // Escape while the name is being typed ends the typing; it never quits under the player's
    // fingers.
    if (main_Gui.playerNameInput && main_Gui.playerNameInput->isFocused()) {
        main_Gui.playerNameInput->DeactivateInputField();
        // One press does one thing: the first ends the typing, and only the next reaches
        // Android_BackButton.
        return;
    }
    Android_BackButton();
}

// Chooses by whichGuiIsOpen_ alone, so a transition that must not be interrupted has to set
// Between before its first frame.
void Ui_Manager::Android_BackButton() {
    // A screen closes as its own back button would close it; without one, by the transition.
    auto close = [this](MenuScreen& screen, void (Ui_Manager::*fallback)()) {
        if (screen.close)
            screen.close();
        else
            (this->*fallback)();
    };
    switch (whichGuiIsOpen_) {
    case WhichGuiIsOpen::CanQuit:
        // Leaving from a running match keeps what it earned (see OnApplicationQuit).
        engine::Application::Quit();
        break;
    case WhichGuiIsOpen::AIDifficulty:
        // Unlike the other screens, the fallback here does not lead back to the menu:
        // CloseAIDifficulty starts the match.
        close(aiDifficulty_Gui, &Ui_Manager::CloseAIDifficulty);
        break;
    case WhichGuiIsOpen::ShopSelect_Gui:
        close(shopSelect_Gui, &Ui_Manager::CloseShopSelect);
        break;
    case WhichGuiIsOpen::Shop_Gui:
        close(shop_Gui, &Ui_Manager::CloseShop);
        break;
    case WhichGuiIsOpen::UpgradeStats_Gui:
        close(upgradeStas_Gui, &Ui_Manager::CloseUpgradeStats);
        break;
    case WhichGuiIsOpen::Tutorial_Gui:
        close(tutorial_Gui, &Ui_Manager::CloseTutorial);
        break;
    case WhichGuiIsOpen::Settings_Gui:
        close(settings_Gui, &Ui_Manager::CloseSettings);
        break;
    // Between covers both running fades and the game-over screen, so the back key leaves them
    // alone.
    case WhichGuiIsOpen::Between:
    case WhichGuiIsOpen::Game_Gui:
        break;
    }
}

// Goes by routine names, so a new transition must be added to kTransitions; otherwise ScreenName
// and FocusedScreen would treat its screens as settled in the middle of the fade.
bool Ui_Manager::InTransition() const {
    for (const char* name : kTransitions)
        if (RunningRoutinesNamed(name) > 0) return true;
    return false;
}

engine::GameObject* Ui_Manager::player() const {
    return gameController && gameController->player ? &gameController->player->gameObject() : nullptr;
}

// Null when the controller or its reference hub is missing, so callers must check the result.
PlayerMovement* Ui_Manager::PlayerController() const {
    AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr;
    return hub ? hub->playerMovement : nullptr;
}

// The tank's own active flag is the sign of a running match; there is no separate flag to keep in
// step. A missing controller or tank counts as no match.
bool Ui_Manager::MatchRunning() const {
    const engine::GameObject* tank = player();
    return tank && tank->activeSelf();
}

// The order of the tests matters. The reward pop-up lies over another screen, so it is asked
// first; running transitions come next, because the state may already hold its final value during
// a fade, as it does in Menu. Only then is the state trusted to name the screen.
const char* Ui_Manager::ScreenName() const {
    if (IsOn(popUpVideo_Gui.parent)) return "reward_popup";
    if (InTransition()) return "transition";
    switch (whichGuiIsOpen_) {
    case WhichGuiIsOpen::CanQuit:
        // CanQuit stands for both the main menu and a match. It is the menu only when its panel is
        // on and the tank is not active; otherwise the answer is "match".
        return IsOn(main_Gui.thisPanel) && !MatchRunning() ? "main_menu" : "match";
    case WhichGuiIsOpen::Between:
        // The game-over screen has no state of its own: it is Between with gameOverShown_ set and
        // the panel visible. Before the panel is on, the same state reads as a transition.
        return gameOverShown_ && IsOn(gameOver_Gui.thisPanel) ? "game_over" : "transition";
    case WhichGuiIsOpen::ShopSelect_Gui:
        return "shop";
    case WhichGuiIsOpen::Shop_Gui:
        return "skin_grid";
    case WhichGuiIsOpen::UpgradeStats_Gui:
        return "upgrades";
    case WhichGuiIsOpen::Settings_Gui:
        return "settings";
    case WhichGuiIsOpen::AIDifficulty:
        return "difficulty";
    case WhichGuiIsOpen::Tutorial_Gui:
        return "tutorial";
    case WhichGuiIsOpen::Game_Gui:
        return "match";
    }
    return "transition";
}

// Asks in the same order as ScreenName, so a new screen state needs a case in both.
engine::GameObject* Ui_Manager::FocusedScreen() const {
    if (IsOn(popUpVideo_Gui.parent)) return popUpVideo_Gui.parent;
    if (InTransition()) return nullptr;
    engine::GameObject* screen = nullptr;
    switch (whichGuiIsOpen_) {
    case WhichGuiIsOpen::CanQuit:
        screen = MatchRunning() ? nullptr : main_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::Between:
        screen = gameOverShown_ ? gameOver_Gui.thisPanel : nullptr;
        break;
    case WhichGuiIsOpen::ShopSelect_Gui:
        screen = shopSelect_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::Shop_Gui:
        screen = shop_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::UpgradeStats_Gui:
        screen = upgradeStas_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::Settings_Gui:
        screen = settings_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::AIDifficulty:
        screen = aiDifficulty_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::Tutorial_Gui:
        screen = tutorial_Gui.thisPanel;
        break;
    case WhichGuiIsOpen::Game_Gui:
        break;
    }
    // A panel that is off, or sits under an inactive parent, cannot take the focus, so callers get
    // null instead of a hidden screen.
    return IsOn(screen) ? screen : nullptr;
}

bool Ui_Manager::FlushStore() {
    const bool ok = engine::PlayerPrefs::Save();
    // The changes stay in memory after a refusal, so a later flush may still write them; the
    // notice stays until one does.
    storeNotice_ = ok ? std::string()
                      : std::string("Progress could not be saved: the save file cannot be written. "
                                    "It is kept until the game can write it.");
    ShowNotice();
    return ok;
}

void Ui_Manager::ShowNotice() {
    // Both labels are updated whichever screen is showing, so the notice is already in place when
    // the other one opens. An empty notice switches them off, which is how a later successful
    // flush removes the message.
    for (engine::Text* label : {main_Gui.notice_Txt, gameOver_Gui.notice_Txt}) {
        if (!label) continue;
        label->text = storeNotice_;
        label->gameObject().SetActive(!storeNotice_.empty());
    }
}

void Ui_Manager::OnApplicationQuit() {
    SaveUnfinishedMatch();
}

void Ui_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameValues_Manager);
    map.Remap(gameUi_Manager);
    map.Remap(gameController);
    map.Remap(prefs_Players);
    map.Remap(audio_Manager);
    map.Remap(smoothCameraFollow);
}

} // namespace polytank
