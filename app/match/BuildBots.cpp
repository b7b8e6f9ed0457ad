// The bots with their spawner.
#include "app/match/MatchBuilders.h"

#include "game/bots/AIEnemies_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

// Adds the bots' service to the scene on its own tagged object, with no settings or references
// passed on.
void BuildBots(MatchContext& ctx) {
    engine::GameObject& bots = ctx.scene.CreateGameObject("AIEnemies_Manager");
    bots.SetTag("AIEnemies_Manager");
    bots.AddComponent<polytank::AIEnemies_Manager>();
}

} // namespace app
