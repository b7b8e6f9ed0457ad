#include "app/reports/FlowReport.h"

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
    report["flow"] = {{"matches", f.matches},          {"game_overs", f.game_overs}, {"restarts", f.restarts},
                      {"revives", f.revives},          {"free_gems", f.free_gems},   {"to_menu", f.to_menu},
                      {"gems_granted", f.gems_granted}};
    report["screen"] = menus->ScreenName();
}

} // namespace app
