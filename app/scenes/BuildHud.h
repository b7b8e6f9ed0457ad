#pragma once
// The in-match HUD's widget tree, built in code where an editor would lay it out.

namespace engine {
class Scene;
}

namespace polytank {
class GameUi_Manager;
}

namespace app {

/// Layout units of the HUD canvas (it scales to the screen from 1280 x 720).
struct HudLayout {
    static constexpr float kChoiceButtonWidth = 120.f;
    static constexpr float kChoiceButtonHeight = 140.f; // a buff card: icon and title
    static constexpr float kClassCardHeight = 164.f;    // a class card adds the role line
    static constexpr int kClassButtons = 8;             // more than any class has children
    static constexpr int kBuffButtons = 8;              // the whole buff catalogue fits
    static constexpr float kPanelWidth = 380.f;
};

/// Creates the HUD canvas and every widget, and fills `hud.game_Gui` with them.
void BuildGameHud(engine::Scene& scene, polytank::GameUi_Manager& hud);

} // namespace app
