/*
 * Registers scenarios that build the match scene and add a director which presses the menus' own
 * buttons until the asked-for screen stands. Every frame the director reads the current screen's
 * name: on the main menu it presses one button, then it waits out the transition, and on the new
 * screen it presses a section button or switches a tab. The Open value given to Register decides
 * both choices, and done_ ends the walk. Several names may lead to the same Open value.
 */
#include "app/scenarios/MetaScenarios.h"

#include "app/Scenario.h"
#include "app/reports/MetaReport.h"
#include "app/scenes/MatchScene.h"

#include "game/meta/ControlsPage.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace app {

namespace {

// Values without a case of their own in OpenButton fall to its default, the tutorial button, which
// is how all the Tutorial values get there. A new value for another screen needs its own case.
enum class Open {
    Shop,
    Skins,
    SkinsHats,
    Upgrades,
    Settings,
    Difficulty,
    Tutorial,
    TutorialUpgrades,
    TutorialBuffs,
    TutorialTouch,
    TutorialGamepad
};

/// Walks from the main menu to one screen as a player would: the main menu's button for it,
/// then, on the screen, the section or the tab. Each press waits for the screen before it to
/// stand, so the transitions run as they do in play.
class MetaScreenDirector : public engine::Component {
    POLY_COMPONENT(MetaScreenDirector)
public:
    Open open = Open::Shop;

protected:
    void Update() override {
        // The first 0.3 s are left to the scene to start up before anything is pressed.
        if (done_ || engine::Time::time() < 0.3f) return;
        polytank::Ui_Manager* menus = Menus();
        if (!menus) return;
        const std::string_view screen = menus->ScreenName();
        if (step_ == 0) {
            // Press raises step_ only when the button took the press, so a refused press is tried
            // again next frame.
            if (screen == "main_menu") Press(OpenButton(menus->main_Gui));
            return;
        }
        // On the screen the main menu opened: the section or the tab asked for, if any.
        if (screen == "main_menu" || screen == "transition") return;
        if (open == Open::Skins || open == Open::SkinsHats) {
            // The section's own button: it opens the grid the way the shop does in play.
            auto* shop = scene().FindObjectOfType<polytank::SkinShop>(true);
            const polytank::ShopSelect_Gui* g = shop ? &shop->shopSelect_Gui : nullptr;
            // With no SkinShop in the scene the walk ends here. Otherwise done_ takes the result
            // of the press, so a section button that is not yet interactable is tried again on
            // later frames.
            done_ = !g || Press(open == Open::Skins ? g->shopClassic_Btn : g->shopHats_Btn);
            return;
        }
        // Marked done before the lookup, so ShowTab runs at most once. For the shop, upgrades,
        // settings and difficulty walks it changes nothing, as none of its conditions match their
        // Open value.
        done_ = true;
        if (auto* tutorial = scene().FindObjectOfType<polytank::TutorialScreen>(true)) ShowTab(*tutorial);
    }

private:
    polytank::Ui_Manager* Menus() const {
        engine::GameObject* o = scene().FindWithTag("Ui_Manager");
        return o ? o->GetComponent<polytank::Ui_Manager>() : nullptr;
    }

    engine::Button* OpenButton(const polytank::Main_Gui& m) const {
        switch (open) {
        case Open::Shop:
        case Open::Skins:
        case Open::SkinsHats:
            return m.shop_Btn;
        case Open::Upgrades:
            return m.upgradeStats_Btn;
        case Open::Settings:
            return m.settings_Btn;
        case Open::Difficulty:
            return m.difficulty_Btn;
        default:
            return m.tutorial_Btn;
        }
    }

    /// As the pointer does: a button behind a screen that takes no input ignores the press.
    bool Press(engine::Button* b) {
        if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
        b->onClick.Invoke();
        ++step_;
        return true;
    }

    void ShowTab(polytank::TutorialScreen& tutorial) const {
        polytank::Tutorial_Gui& g = tutorial.tutorial_Gui;
        if (open == Open::TutorialUpgrades && g.upgrades_Toggle) g.upgrades_Toggle->SetIsOn(true);
        if (open == Open::TutorialBuffs && g.buffs_Toggle) g.buffs_Toggle->SetIsOn(true);
        // The plain Tutorial value also leaves here with no toggle touched, which keeps the tab
        // the screen opened on.
        if (open != Open::TutorialTouch && open != Open::TutorialGamepad) return;
        if (g.controls_Toggle) g.controls_Toggle->SetIsOn(true);
        if (auto* page = g.controlPanel ? g.controlPanel->GetComponent<polytank::ControlsPage>() : nullptr) {
            // The touch and gamepad walks share the controls tab and differ only in the device
            // handed to Show.
            page->forceDevice = true;
            page->Show(open == Open::TutorialTouch ? polytank::ControlDevice::Touch
                                                   : polytank::ControlDevice::Gamepad);
        }
    }

    int step_ = 0; // presses made
    bool done_ = false;
};

void Register(const char* name, const char* description, Open open) {
    RegisterScenario(
        {name, description,
         [open](engine::Scene& scene) {
             BuildMatchScene(scene);
             // The component is set up in the same call that creates it, so its default of Shop is
             // replaced before Update runs.
             scene.CreateGameObject("MetaScreenDirector").AddComponent<MetaScreenDirector>().open = open;
         },
         nullptr,
         [](engine::Scene& scene, nlohmann::json& report) {
             // Both reports write into the same object, so a run yields the match's fields
             // together with the menus' fields.
             ReportMatch(scene, report);
             ReportMeta(scene, report);
         },
         LoadMatchData});
}

} // namespace

void RegisterMetaScenarios() {
    Register("meta/shop", "the skin shop's chooser with its three sections and the display tank", Open::Shop);
    Register("meta/skins", "the skin grid on the classic section", Open::Skins);
    Register("meta/skins-hats", "the skin grid on the hats section", Open::SkinsHats);
    Register("meta/upgrades", "the permanent stats, every one maxed", Open::Upgrades);
    Register("meta/settings", "sound and music with their volumes, full screen, the sticks, the difficulty",
             Open::Settings);
    Register("meta/difficulty", "the AI-difficulty pop-up", Open::Difficulty);
    Register("meta/tutorial", "the tutorial on its stored tab", Open::Tutorial);
    Register("meta/tutorial-upgrades", "the tutorial's class tree browser", Open::TutorialUpgrades);
    Register("meta/tutorial-buffs", "the tutorial's four kinds of buff", Open::TutorialBuffs);
    Register("meta/tutorial-touch", "the tutorial's controls for a touch screen", Open::TutorialTouch);
    Register("meta/tutorial-gamepad", "the tutorial's controls for a gamepad", Open::TutorialGamepad);
    // The menus' names for the same walks.
    Register("menu/shop", "the shop's section chooser", Open::Shop);
    Register("menu/skin_grid", "the shop's skin grid", Open::Skins);
    Register("menu/upgrades", "the permanent-upgrades screen", Open::Upgrades);
    Register("menu/settings", "the settings screen", Open::Settings);
    Register("menu/difficulty", "the AI-difficulty pop-up", Open::Difficulty);
    Register("menu/tutorial", "the tutorial", Open::Tutorial);
}

} // namespace app
