#pragma once
// The widgets of the menu screens, one record per screen, filled by the scene's builder. Each
// screen has a root object switched on and off (`thisPanel`) and a canvas group on it that
// fades the screen and switches its input (`thisCanvasGroup`).

#include <functional>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
struct Sprite;
class Text;
class Toggle;
} // namespace engine

namespace polytank {

/// The main menu.
struct Main_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::RectTransform* thisRect = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::Button* play_Btn = nullptr;
    engine::Button* shop_Btn = nullptr;         // the shop's section chooser
    engine::Button* upgradeStats_Btn = nullptr; // the permanent-upgrades screen
    engine::Button* tutorial_Btn = nullptr;
    engine::Button* leaderboard_Btn = nullptr; // click sound only: there is no online board
    engine::Button* settings_Btn = nullptr;    // the sound, music and difficulty settings
    engine::Button* difficulty_Btn = nullptr;  // the AI-difficulty pop-up, which starts a match
    engine::Button* multiplayer_Btn = nullptr; // loads the multiplayer scene
    engine::Text* titleText = nullptr;         // its text doubles as the name of a blank name field
    engine::InputField* playerNameInput = nullptr;
    engine::Text* notice_Txt = nullptr; // says when the saves could not be written
};

/// A screen another part of the game builds and runs (the shop's chooser and grid, the
/// permanent upgrades, settings, the difficulty pop-up, the tutorial): what the menus need to
/// move to it and away from it.
struct MenuScreen {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    std::function<void()> prepare; // refreshes the screen before it opens; may be empty
    std::function<void()> close;   // what its back button does, which the back key does too
};

/// Holds the shop's display model of a tank, dressed together with the player's tank.
struct ShopUnlock_Gui {
    engine::GameObject* shopPlayer = nullptr;
};

/// The game-over screen with its score lines and reward buttons.
struct GameOver_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::RectTransform* thisRect = nullptr; // scaled in as the screen appears
    engine::GameObject* HighScore = nullptr;   // the new-best marker
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::Button* restart_Btn = nullptr;
    engine::Button* menu_Btn = nullptr;
    engine::Button* rate_Btn = nullptr;
    engine::Button* share_Btn = nullptr;                   // click sound only
    engine::Button* consumables_Btn = nullptr;             // free gems, once per match
    engine::Button* revive_Btn = nullptr;                  // back into the same match, once per match
    engine::CanvasGroup* consumablesCanvasGroup = nullptr; // the group on consumables_Btn
    engine::CanvasGroup* reviveCanvasGroup = nullptr;      // the group on revive_Btn
    engine::Image* difficultyImage = nullptr;
    engine::Text* difficulty_Txt = nullptr; // the difficulty's name beside its picture
    engine::Text* score_Txt = nullptr;
    engine::Text* bestScore_Txt = nullptr;
    engine::Text* consumablesNumber_Txt = nullptr; // the free-gems reward, "+N"
    engine::Text* gemsEarned_Txt = nullptr;        // the gems collected in the match
    engine::Text* notice_Txt = nullptr;            // says when the saves could not be written
    engine::Sprite* beginner = nullptr;            // pictures of the three difficulties
    engine::Sprite* intermediate = nullptr;
    engine::Sprite* ranked = nullptr;
    float alphaAdButtons = 0.35f; // alpha of a reward button once used
    int finalReward = 10;         // gems the free-gems button grants

    /// The free-gems reward for `score`: a gem per whole thousand, at least 10 and at most 40;
    /// writes it as "+N" into the reward label.
    void SetRewardNumber(float score);
    /// The reward SetRewardNumber grants for `score`.
    static int RewardFor(float score);
};

/// The full-screen cover of the screen transitions.
struct Animation_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
};

/// The loading panel, which takes part in the panel warm-up at start.
struct Loading_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::RectTransform* titleRect = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    float Loading_Delay = 0.2f; // seconds every screen stays on, invisibly, at start
};

/// The reward pop-up of the game-over screen.
struct PopUpVideo_Gui {
    engine::GameObject* parent = nullptr; // root, switched on to show the pop-up
    engine::GameObject* panel = nullptr;  // the dialog box, scaled in
    engine::Button* yes_Button = nullptr;
    engine::Button* no_Button = nullptr;
    engine::Text* title_Text = nullptr;
    engine::Text* info_Text = nullptr;
    engine::Image* parent_Image = nullptr; // the backdrop, faded in
};

} // namespace polytank
