#include "game/weapons/BulletMovement_Singleplayer.h"

#include "game/match/AllReferencesManager.h"
#include "game/tank/StatsManager.h"
#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void BulletMovement_Singleplayer::OnEnable() {
    if (!bulletMovement) return;
    // The pool sets the shooter before it activates the bullet, so this is the current shooter.
    const AllReferencesManager* shooter = bulletMovement->localReferencesManager;
    const float speed = shooter && shooter->statsManager ? shooter->statsManager->bulletSpeed() : 0.f;
    bulletMovement->Init(speed);
}

void BulletMovement_Singleplayer::Update() {
    if (bulletMovement) bulletMovement->NextMove();
}

void BulletMovement_Singleplayer::OnBecameInvisible() {
    if (bulletMovement && !AllReferencesManager::isMulti) bulletMovement->DisableBullet();
}

void BulletMovement_Singleplayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(bulletMovement);
}

} // namespace polytank
