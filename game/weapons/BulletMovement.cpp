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

void BulletMovement::NextMove(float dt, float now) {
    timePassed += dt;
    // Fired a little fast, the bullet settles to its shooter's speed over a sixth of its life.
    // Once settled the blend is clamped to its end, which the division would only confirm: a
    // quotient of a time past the settling time by that time never rounds below one.
    const float settle = bulletTime / 6.f;
    const float blend = settle > 0.f && !(timePassed >= settle) ? timePassed / settle : 1.f;
    speed = engine::Mathf::Lerp(startSpeed, endSpeed, blend);
    // A settled flight moves by the same step each frame: its turn into world axes is kept.
    if (bulletTime >= now - startTime)
        thisTr->TranslateKept(engine::Vec::forward * (speed * dt), step_);
    else
        DisableBullet();
}

void BulletMovement::DisableBullet() {
    // The human player's bullets in the multiplayer scene are ended by the transport.
    if (localReferencesManager && AllReferencesManager::isMulti && localReferencesManager->isPlayer) return;
    gameObject().SetActive(false);
}

} // namespace polytank
