#pragma once
// The autoplayer's look round the screens around the match, as a curious player takes it when
// back on the main menu after a match: the shop (a section, then a skin it puts on), the
// permanent upgrades, settings (the difficulty stepped on and back again, so the run's bots
// stay as they were), the tutorial's tabs with a step down the class tree, and last the
// difficulty pop-up, whose OK starts the next match. It only chooses what to press; the
// autoplayer presses it with the mouse.

#include <string_view>

namespace engine {
class Scene;
class Selectable;
} // namespace engine

namespace polytank {
struct Main_Gui;
class SettingsScreen;
class SkinShop;
class TutorialScreen;
} // namespace polytank

namespace app {

class MenuTour {
public:
    /// Starts a tour at the next main menu (the autoplayer calls it once back from a match).
    void Begin();
    /// A match began: a tour under way ends there.
    void End() { step_ = -1; }
    /// Whether a tour has been begun since the run started.
    bool begun() const { return begun_; }

    /// On the main menu: the next screen's button, or null when no tour is under way or it has
    /// been round every screen (the autoplayer plays then).
    engine::Selectable* NextOnMainMenu(const polytank::Main_Gui& menu);
    /// On a screen around the match, after `presses` presses on it: what to press next, or
    /// null when it is done there (the autoplayer leaves with the back key). `pick` draws an
    /// index below its argument.
    engine::Selectable* OnScreen(engine::Scene& scene, std::string_view screen, int presses,
                                 int (*pick)(int count));

private:
    void Find(engine::Scene& scene);

    int step_ = -1; // the next main-menu button of the tour; -1 when not touring
    bool begun_ = false;
    bool sawGrid_ = false; // the skin grid was shown in this tour
    bool found_ = false;
    polytank::SkinShop* shop_ = nullptr;
    polytank::SettingsScreen* settings_ = nullptr;
    polytank::TutorialScreen* tutorial_ = nullptr;
};

} // namespace app
