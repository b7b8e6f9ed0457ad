#include "game/multiplayer/PlayerBulletExpiry.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace polytank {

void PlayerBulletExpiry::LateUpdate() {
    if (!gameController) return;
    const float now = engine::Time::time();
    for (BulletInfo* b : gameController->registry.bulletsInOrder) {
        if (b->isMultiplayerBullet || !b->gameObject || !b->gameObject->activeSelf()) continue;
        BulletMovement* flight = b->bulletMovement;
        if (!flight || !flight->localReferencesManager || !flight->localReferencesManager->isPlayer) continue;
        if (now - flight->startTime > flight->bulletTime) {
            b->gameObject->SetActive(false);
            ++retired;
        }
    }
}

void PlayerBulletExpiry::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameController);
}

} // namespace polytank
