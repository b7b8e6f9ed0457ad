#include "app/match/MatchSession.h"

#include "game/core/AllReferencesManager.h"
#include "game/core/GameValues_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace app {

void MatchSession::Start() {
    if (spawnOnStart) SpawnPlayer();
}

void MatchSession::SpawnPlayer() {
    if (!player || !playerHub) return;
    // SetPlayer reports an occupied spot with false and settles for the least crowded spot
    // after a bounded number of draws, so this loop ends.
    if (polytank::GameValues_Manager* arena = playerHub->gameValues_Manager)
        while (!arena->SetPlayer(*player)) {
        }
    if (playerHub->smoothCameraFollow) playerHub->smoothCameraFollow->SetPlayer(&player->transform());
    player->SetActive(true);
    if (playerHub->playerMovement) playerHub->playerMovement->InitializeValues();
}

void MatchSession::LateUpdate() {
    if (playerHub && playerHub->upgradeManager)
        highestLevel = std::max(highestLevel, playerHub->upgradeManager->level);
}

void MatchSession::RemapReferences(const engine::CloneMap& map) {
    map.Remap(player);
    map.Remap(playerHub);
}

} // namespace app
