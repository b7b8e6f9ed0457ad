#include "game/match/MatchSession.h"

#include "game/match/AllReferencesManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace polytank {

void MatchSession::Update() {
    // In the first frame's updates, after every Start, so the menus are ready to be skipped.
    if (started_ || !spawnOnStart) return;
    started_ = true;
    if (menus) menus->StartMatchAtOnce();
}

void MatchSession::LateUpdate() {
    // Only a life in play counts: the tank waits switched off behind the menus.
    if (!playerHub || !playerHub->upgradeManager || !player || !player->activeSelf()) return;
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
    map.Remap(menus);
}

} // namespace polytank
