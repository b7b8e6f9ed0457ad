/*
 * Copies the counters kept by the menus into the report, then adds the shop's count of chosen
 * skins and the name of the current screen. The menus are found through their tag, and a scene
 * without them leaves the report untouched.
 */
#include "app/reports/FlowReport.h"

#include "game/meta/SkinShop.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace app {

void ReportFlow(engine::Scene& scene, nlohmann::json& report) {
    engine::GameObject* o = scene.FindWithTag("Ui_Manager");
    const polytank::Ui_Manager* menus = o ? o->GetComponent<polytank::Ui_Manager>() : nullptr;
    if (!menus) return;
    const polytank::MenuFlowCounts& f = menus->flow;
    // This assignment replaces the whole "flow" object, so the visits and the chosen skins have to
    // be added after it.
    report["flow"] = {{"matches", f.matches},          {"game_overs", f.game_overs}, {"restarts", f.restarts},
                      {"revives", f.revives},          {"free_gems", f.free_gems},   {"to_menu", f.to_menu},
                      {"gems_granted", f.gems_granted}};
    const polytank::MenuFlowCounts::Visits& v = f.visits;
    report["flow"]["visits"] = {
        {"shop", v.shop},         {"skin_grid", v.skin_grid},   {"upgrades", v.upgrades},
        {"settings", v.settings}, {"difficulty", v.difficulty}, {"tutorial", v.tutorial}};
    // Menus without a shop report 0 here, so the key is present either way.
    const auto* shop = scene.FindObjectOfType<polytank::SkinShop>(true);
    report["flow"]["skins_chosen"] = shop ? shop->skinsChosen : 0;
    report["screen"] = menus->ScreenName();
}

} // namespace app
