#include "game/match/MatchSession.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace polytank {

void MatchSession::Start() {
    if (!spawnOnStart) return;
    SetPlayerName();
    SpawnPlayer();
}

void MatchSession::SetPlayerName() {
    if (!playerHub || !playerHub->playerMovement) return;
    // The name the menu stored last time, as Play uses it when its field is left as it was;
    // a name of blanks only keeps the tank's default.
    std::string stored = Prefs_Saves::LoadPlayer_Name();
    if (stored.find_last_not_of(" \t\r\n\v\f") != std::string::npos)
        playerHub->playerMovement->displayName = std::move(stored);
}

void MatchSession::SpawnPlayer() {
    if (!player || !playerHub) return;
    // SetPlayer reports an occupied spot with false and settles for the least crowded spot
    // after a bounded number of draws, so this loop ends.
    if (GameValues_Manager* arena = playerHub->gameValues_Manager)
        while (!arena->SetPlayer(*player)) {
        }
    if (playerHub->smoothCameraFollow) playerHub->smoothCameraFollow->SetPlayer(&player->transform());
    player->SetActive(true);
    if (playerHub->playerMovement) playerHub->playerMovement->InitializeValues();
}

void MatchSession::LateUpdate() {
    if (!playerHub || !playerHub->upgradeManager) return;
    const UpgradeManager& um = *playerHub->upgradeManager;
    highestLevel = std::max(highestLevel, um.level);
    bestScore = std::max(bestScore, um.exp);
    if (um.currentBaseUpgrade && (!highestClass || um.currentStage > highestStage)) {
        highestStage = std::max(um.currentStage, 0);
        highestClass = um.currentBaseUpgrade;
    }
}

void MatchSession::RemapReferences(const engine::CloneMap& map) {
    map.Remap(player);
    map.Remap(playerHub);
}

} // namespace polytank
