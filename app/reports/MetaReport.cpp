/*
 * Finds out which screen around the match is showing by looking up the screens' components and
 * testing their panels, then reports its name together with a few counters. ReportMeta takes the
 * name from OpenMetaScreen and adds a counter only when its component is found, so "meta" can end
 * up as an empty object.
 */
#include "app/reports/MetaReport.h"

#include "game/meta/SettingsScreen.h"
#include "game/meta/ShootManager_Shop.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/meta/UpgradeStatsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
// A null panel counts as not shown, so callers can pass a panel that was not set.
bool Shown(const engine::GameObject* panel) {
    return panel && panel->activeInHierarchy();
}
const char* SectionName(polytank::ShopSelected s) {
    switch (s) {
    case polytank::ShopSelected::Classic:
        return "classic";
    case polytank::ShopSelected::Legendary:
        return "legendary";
    case polytank::ShopSelected::Hats:
        return "hats";
    }
    // A value that matches no case is reported as the classic section.
    return "classic";
}
} // namespace

// The first match wins, so the order decides when several panels are active: the skin grid goes
// before the shop's selection panel, and the difficulty panel before the settings.
std::string OpenMetaScreen(const engine::Scene& scene) {
    if (const auto* shop = scene.FindObjectOfType<polytank::SkinShop>(true)) {
        if (Shown(shop->shop_Gui.thisPanel)) return "skin_grid";
        if (Shown(shop->shopSelect_Gui.thisPanel)) return "shop";
    }
    if (const auto* up = scene.FindObjectOfType<polytank::UpgradeStatsScreen>(true))
        if (Shown(up->upgradeStas_Gui.thisPanel)) return "upgrades";
    if (const auto* settings = scene.FindObjectOfType<polytank::SettingsScreen>(true)) {
        if (Shown(settings->aiDifficulty_Gui.thisPanel)) return "difficulty";
        if (Shown(settings->settings_Gui.thisPanel)) return "settings";
    }
    if (const auto* tutorial = scene.FindObjectOfType<polytank::TutorialScreen>(true))
        if (tutorial->isOpen()) return "tutorial";
    return "";
}

void ReportMeta(engine::Scene& scene, nlohmann::json& report) {
    const std::string open = OpenMetaScreen(scene);
    // With no such screen open, a "screen" value already in the report stays, such as the one
    // ReportFlow writes.
    if (!open.empty()) report["screen"] = open;
    nlohmann::json meta = nlohmann::json::object();
    if (const auto* shop = scene.FindObjectOfType<polytank::SkinShop>(true)) {
        meta["skins_chosen"] = shop->skinsChosen;
        meta["shop_section"] = SectionName(shop->selectedShop);
        // The total over the three sections, whichever one is selected.
        meta["skin_buttons"] = shop->UnLockedImagesClassic.size() + shop->UnLockedImagesLegendary.size() +
                               shop->UnLockedImagesHats.size();
    }
    if (const auto* tutorial = scene.FindObjectOfType<polytank::TutorialScreen>(true))
        meta["tutorial_tab"] = tutorial->shownTab();
    if (const auto* turret = scene.FindObjectOfType<polytank::ShootManager_Shop>(true))
        meta["turret_shots"] = turret->shots;
    report["meta"] = std::move(meta);
}

} // namespace app
