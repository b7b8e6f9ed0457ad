#include "game/multiplayer/BulletMovement_Multiplayer.h"

#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace polytank {

void BulletMovement_Multiplayer::Awake() {
    if (!bulletMovement) bulletMovement = GetComponent<BulletMovement>();
}

void BulletMovement_Multiplayer::Begin(float speed) {
    if (!bulletMovement) return;
    bulletMovement->timePassed = 0.f;
    bulletMovement->startTime = engine::Time::time();
    bulletMovement->speed = bulletMovement->startSpeed = speed + 10.f;
    bulletMovement->endSpeed = speed;
    canPlay = true;
}

void BulletMovement_Multiplayer::OnDisable() {
    // A flight that ended stays ended: placed again, the bullet waits for its next launch
    // instead of finishing the old flight's clock.
    canPlay = false;
}

void BulletMovement_Multiplayer::Update() {
    if (canPlay && bulletMovement) bulletMovement->NextMove();
}

void BulletMovement_Multiplayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(bulletMovement);
}

} // namespace polytank
