/*
 * Keeps a bullet's slot report in step with its object: disabling marks the slot, which lets the
 * pool's search find the bullet again.
 */
#include "game/weapons/BulletMovement.h"

#include "game/match/AllReferencesManager.h"
#include "game/weapons/FreeBulletSlots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace polytank {

void BulletMovement::Awake() {
    thisTr = &transform();
}

void BulletMovement::OnEnable() {
    freeSlot.live = true;
}

void BulletMovement::OnDisable() {
    freeSlot.live = false;
    // A bullet no registry has listed has no slots, and nothing to mark.
    if (freeSlot.slots) freeSlot.slots->Mark(freeSlot.slot);
}

void BulletMovement::Init(float endSpeed_) {
    startTime = engine::Time::time();
    endSpeed = endSpeed_;
    startSpeed = endSpeed + 10.f;
    speed = startSpeed;
    timePassed = 0.f;
}

void BulletMovement::NextMove() {
    NextMove(engine::Time::deltaTime(), engine::Time::time());
}

// On the early return the object stays active even though NextMove has already reported the flight
// as over.
void BulletMovement::DisableBullet() {
    // The human player's bullets in the multiplayer scene are ended by the transport.
    if (localReferencesManager && AllReferencesManager::isMulti && localReferencesManager->isPlayer) return;
    gameObject().SetActive(false);
}

} // namespace polytank
