#include "game/ui/Game_Gui.h"

namespace polytank {

void Game_Gui::InitializeValues() {
    // Filled in with the HUD feature.
}

void Game_Gui::InitializeUpgradeButtons() {
    // Filled in with the HUD feature.
}

void Game_Gui::InitializeBuffsButtons() {
    // Filled in with the HUD feature.
}

engine::Slider* Game_Gui::StatBar(int type) const {
    switch (type) {
    case 0:
        return maxHealthBar;
    case 1:
        return healthRegenBar;
    case 2:
        return bodyDamageBar;
    case 3:
        return bulletSpeedBar;
    case 4:
        return bulletDamageBar;
    case 5:
        return reloadBar;
    case 6:
        return movementSpeedBar;
    case 7:
        return penetrationBar;
    default:
        return nullptr;
    }
}

engine::Button* Game_Gui::StatButton(int type) const {
    switch (type) {
    case 0:
        return maxHealthButton;
    case 1:
        return healthRegenButton;
    case 2:
        return bodyDamageButton;
    case 3:
        return bulletSpeedButton;
    case 4:
        return bulletDamageButton;
    case 5:
        return reloadButton;
    case 6:
        return movementSpeedButton;
    case 7:
        return penetrationButton;
    default:
        return nullptr;
    }
}

} // namespace polytank
