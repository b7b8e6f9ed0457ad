#include "app/scenes/BuildMetaScreens.h"

#include "app/scenes/MatchBuilders.h"

#include "game/match/GameController.h"
#include "game/meta/ControlsPage.h"
#include "game/meta/SettingsScreen.h"
#include "game/meta/ShopDisplay.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/meta/UpgradeStatsScreen.h"
#include "game/persistence/Prefs_Players.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/Joystick.h"
#include "game/tank/TouchSticksVisibility.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace app {

using namespace engine;

namespace {

/// The menu controller runs the screens: it holds their records, fades between them, binds their
/// way out and the main menu's buttons that open them; the screens refresh as they open.
void HandToMenus(polytank::Ui_Manager& ui, MetaScreens& meta) {
    ui.shopSelect_Gui = meta.shop->shopSelect_Gui;
    ui.shop_Gui = meta.shop->shop_Gui;
    ui.upgradeStas_Gui = meta.upgrades->upgradeStas_Gui;
    ui.settings_Gui = meta.settings->settings_Gui;
    ui.aiDifficulty_Gui = meta.settings->aiDifficulty_Gui;
    ui.tutorial_Gui = meta.tutorial->tutorial_Gui;
    meta.shop->bindsWayOut = meta.upgrades->bindsWayOut = meta.settings->bindsWayOut =
        meta.tutorial->bindsWayOut = false;

    polytank::Ui_Manager* menus = &ui;
    polytank::SkinShop& shop = *meta.shop;
    shop.openShopTransition = [menus] { menus->OpenShop(); };
    shop.closeShopTransition = [menus] { menus->CloseShop(); };
    shop.closeShopSelectTransition = [menus] { menus->CloseShopSelect(); };
    shop.closeShopAfterSelectTransition = [menus] { menus->CloseShopAfterSelect(); };
    GameObject* shopPlayer = meta.shopPlayer;
    shop.setSelectedBody = [menus, shopPlayer] {
        menus->SetSelectedBody();
        if (shopPlayer) DressBodies(*shopPlayer, polytank::Prefs_Players::LoadSelectedPlayer_Name());
    };
    meta.upgrades->closeTransition = [menus] { menus->CloseUpgradeStats(); };
    meta.settings->closeSettingsTransition = [menus] { menus->CloseSettings(); };
    meta.settings->closeAIDifficultyTransition = [menus] { menus->CloseAIDifficulty(); };
    meta.tutorial->opened = [menus](bool open) {
        if (!open) menus->CloseTutorial();
    };
    // Opening refreshes what may have changed since: the shares and the gems, the rows.
    polytank::UpgradeStatsScreen* upgrades = meta.upgrades;
    if (ui.main_Gui.shop_Btn) ui.main_Gui.shop_Btn->onClick.AddListener([&shop] { shop.OpenShopSelect(); });
    if (ui.main_Gui.upgradeStats_Btn)
        ui.main_Gui.upgradeStats_Btn->onClick.AddListener([upgrades] { upgrades->OpenUpgradeStats(); });
}

} // namespace

void BuildMetaScreens(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    MetaScreens& meta = *ctx.meta;

    GameObject& canvasObject = scene.CreateUIObject("Meta_Gui");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 21; // over the HUD and the main menu, under the game-over screen and the cover

    // The screens' logic lives on an object that stays on, so it starts with the scene.
    GameObject& logic = scene.CreateGameObject("MetaScreens");
    polytank::Audio_Manager* audio = nullptr;
    if (GameObject* a = scene.FindWithTag("Audio_Manager"))
        audio = a->GetComponent<polytank::Audio_Manager>();
    meta.shop = &logic.AddComponent<polytank::SkinShop>();
    meta.upgrades = &logic.AddComponent<polytank::UpgradeStatsScreen>();
    meta.settings = &logic.AddComponent<polytank::SettingsScreen>();
    meta.tutorial = &logic.AddComponent<polytank::TutorialScreen>();
    meta.shop->audio_Manager = meta.upgrades->audio_Manager = meta.settings->audio_Manager =
        meta.tutorial->audio_Manager = audio;
    meta.upgrades->gameController = ctx.gameController;

    BuildShopScreens(ctx, canvasObject, meta);
    BuildUpgradesScreen(ctx, canvasObject, meta);
    BuildSettingsScreens(ctx, canvasObject, meta);
    BuildTutorialScreen(ctx, canvasObject, meta);
    meta.shop->upgradesConsumables_Txt = meta.upgrades->upgradeStas_Gui.consumables_Txt;
    if (ctx.sticks) {
        GameObject& root = ctx.sticks->transform().root().gameObject();
        CanvasGroup* group = root.GetComponent<CanvasGroup>();
        if (!group) group = &root.AddComponent<CanvasGroup>();
        meta.settings->touchSticks = group;
        meta.settings->sticksVisibility = root.GetComponent<polytank::TouchSticksVisibility>();
    }

    BuildDisplayTank(ctx, meta);
    auto& display = logic.AddComponent<polytank::ShopDisplay>();
    display.shopPlayer = meta.shopPlayer;
    if (GameObject* cam = scene.FindWithTag("MainCamera")) display.camera = cam->GetComponent<Camera>();
    display.shopPanels = {meta.shop->shopSelect_Gui.thisPanel, meta.shop->shop_Gui.thisPanel};
    GameObject* shopPlayer = meta.shopPlayer;
    meta.shop->setSelectedBody = [shopPlayer] {
        if (shopPlayer) DressBodies(*shopPlayer, polytank::Prefs_Players::LoadSelectedPlayer_Name());
    };
    if (GameObject* menus = scene.FindWithTag("Ui_Manager"))
        if (auto* ui = menus->GetComponent<polytank::Ui_Manager>()) HandToMenus(*ui, meta);
}

} // namespace app
