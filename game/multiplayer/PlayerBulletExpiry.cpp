/*
 * Walks the shared bullet registry after the frame's updates and switches off active bullets that
 * are not multiplayer ones and whose flight belongs to a references manager marked isPlayer. A
 * bullet ends when its age exceeds its own bulletTime or when it passes the arena bounds on x or
 * z. It stays in the registry, merely inactive.
 */
#include "game/multiplayer/PlayerBulletExpiry.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace polytank {

void PlayerBulletExpiry::LateUpdate() {
    if (!gameController) return;
    const float now = engine::Time::time();
    // A little past the walls, so a bullet is never seen to vanish on the arena's side of them.
    const float edgeX = arena ? arena->Bounds.x + 2.f : INFINITY;
    // Without an arena the edge is infinite, so the distance tests cannot succeed and time alone
    // ends a bullet. With Bounds.z at 20 the edge is 22.
    const float edgeZ = arena ? arena->Bounds.z + 2.f : INFINITY;
    for (BulletInfo* b : gameController->registry.bulletsInOrder) {
        // Skipping inactive bullets also keeps retired from counting the same ended flight again
        // each frame.
        if (b->isMultiplayerBullet || !b->gameObject || !b->gameObject->activeSelf()) continue;
        BulletMovement* flight = b->bulletMovement;
        if (!flight || !flight->localReferencesManager || !flight->localReferencesManager->isPlayer) continue;
        const engine::Vector3 at = b->transform->position();
        if (now - flight->startTime > flight->bulletTime || std::fabs(at.x) > edgeX ||
            std::fabs(at.z) > edgeZ) {
            b->gameObject->SetActive(false);
            ++retired;
        }
    }
}

void PlayerBulletExpiry::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameController);
    map.Remap(arena);
}

} // namespace polytank
