/*
 * Watches for a death of the player's tank in LateUpdate, counts the delay while the tank stays
 * switched off, then calls Restart, which can also be called directly. The two share the
 * `restarts` mark: a death is unanswered while the controller's `deaths` is above it, and Restart
 * raises the mark to match.
 */
#include "game/match/MatchRestart.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace polytank {

void MatchRestart::LateUpdate() {
    if (!player || !playerHub || !playerHub->playerMovement) return;
    if (!standIn) return;
    const PlayerMovement& controller = *playerHub->playerMovement;
    // A tank that is merely switched off does not count: with 0 deaths and 0 restarts the timer
    // stays at 0.
    if (player->activeSelf() || controller.deaths <= restarts) {
        deadFor_ = 0.f;
        return;
    }
    deadFor_ += engine::Time::deltaTime();
    if (deadFor_ >= restartDelay) Restart();
}

void MatchRestart::Restart() {
    deadFor_ = 0.f;
    if (!player || !playerHub) return;
    // Copied rather than incremented, so 3 deaths against 1 restart are answered by one new life,
    // not two.
    restarts = playerHub->playerMovement ? playerHub->playerMovement->deaths : restarts + 1;
    if (GameUi_Manager* hud = playerHub->gameUi_Manager) {
        hud->ResetUpgradePanel();
        hud->ResetEnergyBars();
        hud->ResetLevelUpPanel();
    }
    // SetPlayer settles for the least crowded spot after a bounded number of draws.
    if (GameValues_Manager* arena = playerHub->gameValues_Manager)
        while (!arena->SetPlayer(*player)) {
        }
    if (playerHub->smoothCameraFollow) playerHub->smoothCameraFollow->SetPlayer(&player->transform());
    // Switched on only after it is placed, so it does not come alive where it died.
    player->SetActive(true);
    if (playerHub->playerMovement) playerHub->playerMovement->InitializeValues();
    if (playerHub->gameController) playerHub->gameController->KillHighEnemies();
}

void MatchRestart::RemapReferences(const engine::CloneMap& map) {
    map.Remap(player);
    map.Remap(playerHub);
}

} // namespace polytank
