// What starts the match once the scene runs. Headless runs have no menus, so the session
// plays at once, as the menu's Play would.
#include "app/scenes/MatchBuilders.h"
#include "game/match/MatchSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void BuildMatchStart(MatchContext& ctx) {
    auto& session = ctx.scene.CreateGameObject("MatchSession").AddComponent<polytank::MatchSession>();
    session.player = ctx.player;
    session.playerHub = ctx.playerHub;
}

} // namespace app
