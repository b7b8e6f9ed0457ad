/*
 * Holds a tank's on-screen flag and, for a bot, passes each change on to its stats and upgrade
 * managers. The engine callbacks and ToggleVisible end in the same public pair, so several
 * renderers share one flag.
 */
#include "game/arena/VisibilityManager.h"

#include "game/match/AllReferencesManager.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void VisibilityManager::OnBecameVisible() {
    BecameVisible();
}

void VisibilityManager::OnBecameInvisible() {
    BecameInvisible();
}

void VisibilityManager::BecameVisible() {
    // Set before the managers are told, so they can read the new state.
    isVisible = true;
    AllReferencesManager* hub = localReferencesManager;
    if (!hub || !hub->isAI) return;
    if (hub->statsManager) hub->statsManager->BecameVisible();
    if (hub->upgradeManager) hub->upgradeManager->BecameVisible();
}

void VisibilityManager::BecameInvisible() {
    isVisible = false;
    AllReferencesManager* hub = localReferencesManager;
    if (!hub || !hub->isAI) return;
    if (hub->statsManager) hub->statsManager->BecameInvisible();
    if (hub->upgradeManager) hub->upgradeManager->BecameInvisible();
}

void VisibilityManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
