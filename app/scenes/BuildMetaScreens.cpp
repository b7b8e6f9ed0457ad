/*
 * Puts the meta canvas and one logic object into the match scene, gives the four screen components
 * on that object their shared references, then runs one builder per screen. The order carries
 * meaning: the components exist before the builders receive them, and the links between screens
 * copy plain pointers, so they come after the builder calls.
 */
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

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace app {

using namespace engine;

void BuildMetaScreens(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    // ctx.meta is dereferenced unchecked, so the caller must set it first.
    MetaScreens& meta = *ctx.meta;

    GameObject& canvasObject = scene.CreateUIObject("Meta_Gui");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1280.f, 720.f);
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 21; // over the HUD and the menus' screens, under a game-over screen and the cover

    // The screens' logic lives on an object that stays on, so it starts with the scene.
    GameObject& logic = scene.CreateGameObject("MetaScreens");
    // Stays null when no object carries the tag, and all four screens then get null.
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
    // Copies the pointer as it is now, so this must stay below BuildUpgradesScreen.
    meta.shop->upgradesConsumables_Txt = meta.upgrades->upgradeStas_Gui.consumables_Txt;
    if (ctx.sticks) {
        Transform& root = ctx.sticks->transform().root();
        CanvasGroup* group = root.gameObject().GetComponent<CanvasGroup>();
        // Reuses a group already on the sticks' root, so the object never gets a second one here.
        if (!group) group = &root.gameObject().AddComponent<CanvasGroup>();
        meta.settings->touchSticks = group;
    }

    // Must run before the two reads of meta.shopPlayer below, which copy the pointer.
    BuildDisplayTank(ctx, meta);
    auto& display = logic.AddComponent<polytank::ShopDisplay>();
    display.shopPlayer = meta.shopPlayer;
    if (GameObject* cam = scene.FindWithTag("MainCamera")) display.camera = cam->GetComponent<Camera>();
    display.shopPanels = {meta.shop->shopSelect_Gui.thisPanel, meta.shop->shop_Gui.thisPanel};
    // Until the menu controller dresses both tanks, a chosen skin at least shows on the display.
    GameObject* shopPlayer = meta.shopPlayer;
    // Captures the pointer by value, so the callback holds no reference to this function's locals.
    // The saved name is loaded on every call, not fixed at build time.
    meta.shop->setSelectedBody = [shopPlayer] {
        if (shopPlayer) DressBodies(*shopPlayer, polytank::Prefs_Players::LoadSelectedPlayer_Name());
    };
}

} // namespace app
