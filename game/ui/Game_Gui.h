#pragma once
// The widgets of the in-match HUD.

#include "game/ui/UpgradeButton.h"

#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace polytank {

class Joystick;

struct Game_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::RectTransform* levelUpPanelRect = nullptr; // stat bars, stat buttons, points label
    engine::Button* levelUpPanel_Btn = nullptr;        // slides the level-up panel
    engine::CanvasGroup* upgradeCanvasGroup = nullptr; // the class / buff choice panel
    std::vector<engine::GameObject*> UpgradeButtonsGO;
    std::vector<engine::GameObject*> BuffButtonsGO;
    // Stat buttons and bars, one pair per UpgradeType.
    engine::Button* maxHealthButton = nullptr;
    engine::Slider* maxHealthBar = nullptr;
    engine::Button* healthRegenButton = nullptr;
    engine::Slider* healthRegenBar = nullptr;
    engine::Button* bodyDamageButton = nullptr;
    engine::Slider* bodyDamageBar = nullptr;
    engine::Button* bulletSpeedButton = nullptr;
    engine::Slider* bulletSpeedBar = nullptr;
    engine::Button* bulletDamageButton = nullptr;
    engine::Slider* bulletDamageBar = nullptr;
    engine::Button* reloadButton = nullptr;
    engine::Slider* reloadBar = nullptr;
    engine::Button* movementSpeedButton = nullptr;
    engine::Slider* movementSpeedBar = nullptr;
    engine::Button* penetrationButton = nullptr;
    engine::Slider* penetrationBar = nullptr;
    engine::Slider* healthSlider = nullptr;
    engine::Text* healthText = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* upgradesLeftText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::GameObject* star1 = nullptr;
    engine::GameObject* star2 = nullptr;
    engine::GameObject* star3 = nullptr;
    Joystick* joystick = nullptr;
    int rateLevel = 20;                  // level from which the rate prompt may be offered
    engine::Vector3 StartPosition{0.f};  // the level-up panel shown
    engine::Vector3 TopOutPosition{0.f}; // the level-up panel hidden
    std::vector<UpgradeButton> UpgradeButtons;
    std::vector<BuffButton> BuffsButtons;

    /// Computes the level-up panel's shown and hidden positions.
    void InitializeValues();
    void InitializeUpgradeButtons();
    void InitializeBuffsButtons();
    /// The stat bar of `type` (an UpgradeType index), or null.
    engine::Slider* StatBar(int type) const;
    /// The stat button of `type` (an UpgradeType index), or null.
    engine::Button* StatButton(int type) const;
};

} // namespace polytank
