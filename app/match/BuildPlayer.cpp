// The player's tank: a copy of the shared tank with the player's controller and spawn
// protection. It stays switched off until the match starts.
#include "app/match/MatchBuilders.h"

#include "game/core/AllReferencesManager.h"
#include "game/core/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/Protection_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

using namespace engine;

void BuildPlayer(MatchContext& ctx) {
    if (!ctx.tankTemplate) return;
    GameObject& player = ctx.scene.Instantiate(*ctx.tankTemplate);
    player.SetName("Player");
    player.SetTag("Player");
    auto* hub = player.GetComponent<polytank::AllReferencesManager>();
    auto& movement = player.AddComponent<polytank::PlayerMovement>();
    movement.referencesManager = hub;
    player.AddComponent<polytank::Protection_Manager>();
    // The hub learns its role from which controller it holds.
    hub->playerMovement = &movement;

    if (ctx.gameController) {
        ctx.gameController->player = &player.transform();
        ctx.gameController->playerReferencesManager = hub;
    }
    ctx.player = &player;
    ctx.playerHub = hub;
}

} // namespace app
