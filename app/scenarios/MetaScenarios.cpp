#include "app/scenarios/MetaScenarios.h"

#include "app/Scenario.h"
#include "app/reports/MetaReport.h"
#include "app/scenes/MatchScene.h"
#include "game/ui/Ui_Manager.h"

#include "game/match/MatchSession.h"
#include "game/meta/ControlsPage.h"
#include "game/meta/SettingsScreen.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/meta/UpgradeStatsScreen.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

using polytank::WhichGuiIsOpen;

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

/// Opens one screen over the arena, as the main menu would, once the screens have started.
class MetaScreenDirector : public engine::Component {
    POLY_COMPONENT(MetaScreenDirector)
public:
    Open open = Open::Shop;

protected:
    void Update() override {
        if (done_ || engine::Time::time() < 0.2f) return;
        done_ = true;
        // The menus stand over the arena: no HUD behind them.
        if (auto* hud = scene().FindObjectOfType<polytank::GameUi_Manager>(true))
            if (hud->game_Gui.thisPanel) hud->game_Gui.thisPanel->SetActive(false);
        auto* shop = scene().FindObjectOfType<polytank::SkinShop>(true);
        auto* upgrades = scene().FindObjectOfType<polytank::UpgradeStatsScreen>(true);
        auto* settings = scene().FindObjectOfType<polytank::SettingsScreen>(true);
        auto* tutorial = scene().FindObjectOfType<polytank::TutorialScreen>(true);
        auto show = [](engine::GameObject* panel) {
            if (panel) panel->SetActive(true);
        };
        // Staged at once: the screen stands where its transition would have left it.
        polytank::Ui_Manager* menus = nullptr;
        if (engine::GameObject* o = scene().FindWithTag("Ui_Manager"))
            menus = o->GetComponent<polytank::Ui_Manager>();
        auto stage = [menus](WhichGuiIsOpen state) {
            if (!menus) return;
            for (const char* name : {"OpenShop_CR", "OpenShopSelect_CR"})
                menus->StopRoutine(name);
            if (menus->main_Gui.thisPanel) menus->main_Gui.thisPanel->SetActive(false);
            if (menus->animation_Gui.thisPanel) menus->animation_Gui.thisPanel->SetActive(false);
            menus->SetWhichGuiIsOpen(state);
        };
        switch (open) {
        case Open::Shop:
            shop->OpenShopSelect();
            show(shop->shopSelect_Gui.thisPanel);
            stage(WhichGuiIsOpen::ShopSelect_Gui);
            break;
        case Open::Skins:
        case Open::SkinsHats:
            show(shop->shopSelect_Gui.thisPanel);
            shop->SetSelectedShop(open == Open::Skins ? polytank::ShopSelected::Classic
                                                      : polytank::ShopSelected::Hats);
            stage(WhichGuiIsOpen::Shop_Gui);
            if (shop->shopSelect_Gui.thisPanel) shop->shopSelect_Gui.thisPanel->SetActive(false);
            show(shop->shop_Gui.thisPanel);
            break;
        case Open::Upgrades:
            upgrades->OpenUpgradeStats();
            show(upgrades->upgradeStas_Gui.thisPanel);
            stage(WhichGuiIsOpen::UpgradeStats_Gui);
            break;
        case Open::Settings:
            show(settings->settings_Gui.thisPanel);
            stage(WhichGuiIsOpen::Settings_Gui);
            break;
        case Open::Difficulty:
            show(settings->aiDifficulty_Gui.thisPanel);
            stage(WhichGuiIsOpen::AIDifficulty);
            break;
        case Open::Tutorial:
        case Open::TutorialUpgrades:
        case Open::TutorialBuffs:
        case Open::TutorialTouch:
        case Open::TutorialGamepad: {
            polytank::Tutorial_Gui& g = tutorial->tutorial_Gui;
            if (open == Open::TutorialUpgrades) g.upgrades_Toggle->SetIsOn(true);
            if (open == Open::TutorialBuffs) g.buffs_Toggle->SetIsOn(true);
            if (open == Open::TutorialTouch || open == Open::TutorialGamepad) {
                g.controls_Toggle->SetIsOn(true);
                if (auto* page = g.controlPanel->GetComponent<polytank::ControlsPage>()) {
                    page->forceDevice = true;
                    page->Show(open == Open::TutorialTouch ? polytank::ControlDevice::Touch
                                                           : polytank::ControlDevice::Gamepad);
                }
            }
            tutorial->OpenTutorial();
            stage(WhichGuiIsOpen::Tutorial_Gui);
            break;
        }
        }
    }

private:
    bool done_ = false;
};

void Register(const char* name, const char* description, Open open) {
    RegisterScenario(
        {name, description,
         [open](engine::Scene& scene) {
             BuildMatchScene(scene);
             // Behind the menus the arena runs on its own; the player waits.
             if (auto* session = scene.FindObjectOfType<polytank::MatchSession>(true))
                 session->spawnOnStart = false;
             scene.CreateGameObject("MetaScreenDirector").AddComponent<MetaScreenDirector>().open = open;
         },
         nullptr,
         [](engine::Scene& scene, nlohmann::json& report) {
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
}

} // namespace app
