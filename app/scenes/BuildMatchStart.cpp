// The match session: the run's records for the report, and the switch that lets a scenario
// start the match without the menus.
#include "app/scenes/MatchBuilders.h"
#include "game/match/MatchSession.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void BuildMatchStart(MatchContext& ctx) {
    auto& session = ctx.scene.CreateGameObject("MatchSession").AddComponent<polytank::MatchSession>();
    session.player = ctx.player;
    session.playerHub = ctx.playerHub;
    if (engine::GameObject* menus = ctx.scene.FindWithTag("Ui_Manager"))
        session.menus = menus->GetComponent<polytank::Ui_Manager>();
}

} // namespace app
