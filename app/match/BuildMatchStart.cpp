// What starts the match once the scene runs. Headless runs have no menus, so the session
// plays at once, as the menu's Play would.
#include "app/match/MatchBuilders.h"
#include "app/match/MatchSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void BuildMatchStart(MatchContext& ctx) {
    auto& session = ctx.scene.CreateGameObject("MatchSession").AddComponent<MatchSession>();
    session.player = ctx.player;
    session.playerHub = ctx.playerHub;
}

} // namespace app
