#pragma once
// The widgets of the multiplayer game-over screen.

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace polytank {

struct MPGameOver_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::RectTransform* thisRect = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::GameObject* HighScore = nullptr; // the new-best badge
    engine::Button* restart_Btn = nullptr;
    engine::Button* menu_Btn = nullptr;
    engine::Button* rate_Btn = nullptr;
    engine::Button* share_Btn = nullptr;
    engine::Button* consumables_Btn = nullptr;
    engine::Button* revive_Btn = nullptr;
    engine::Text* score_Txt = nullptr;
    engine::Text* bestScore_Txt = nullptr;
    engine::Text* consumablesNumber_Txt = nullptr;
    int finalReward = 0; // gems shown as the match's reward

    /// The reward of a match that scored `score`: a gem per thousand points, from 10 to 40,
    /// shown as "+N". It is shown only; this screen grants nothing.
    void SetRewardNumber(float score);
};

} // namespace polytank
