/*
 * Fires a decorative shot at a fixed interval and moves the bullets it triggers. Each shot takes
 * the barrel's current x, z, rotation and scale but the height measured in Awake or OnEnable, so
 * later barrel movement cannot raise or lower the line of fire. A bullet restarts its clock and
 * speed whenever it is switched on and switches itself off when its time is up.
 */
#include "game/meta/ShootManager_Shop.h"

#include "game/weapons/BasicPoolManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

void ShootManager_Shop::Awake() {
    if (cannon) startCannonScale = cannon->localScale();
    MeasureBarrel();
}

void ShootManager_Shop::OnEnable() {
    MeasureBarrel();
}

void ShootManager_Shop::MeasureBarrel() {
    if (barrel) shootY = barrel->position().y;
}

void ShootManager_Shop::Update() {
    const float now = engine::Time::time();
    // The next interval counts from the frame that fired: a shot at 0.52 s allows the next from
    // 1.02 s, and a long frame gives one shot, not several.
    if (now - lastShootTime < timeBetweenBullets) return;
    lastShootTime = now;
    if (poolManager && barrel) {
        const engine::Vector3 p = barrel->position();
        poolManager->Trigger({p.x, shootY, p.z}, barrel->rotation(), barrel->lossyScale());
        ++shots;
    }
    CanonsAnim();
}

void ShootManager_Shop::CanonsAnim() {
    // A restart can interrupt a recoil midway, so the scale saved in Awake is put back first.
    if (cannon) cannon->SetLocalScale(startCannonScale);
    if (cannonTween) cannonTween->DORestart();
}

void ShootManager_Shop::RemapReferences(const engine::CloneMap& map) {
    map.Remap(barrel);
    map.Remap(cannon);
    map.Remap(poolManager);
    map.Remap(cannonTween);
}

void BulletMovement_Shop::Awake() {
    thisTr = &transform();
}

void BulletMovement_Shop::OnEnable() {
    timePassed = 0;
    startTime = engine::Time::time();
    speed = startSpeed = endSpeed + 10.f;
}

float BulletMovement_Shop::SpeedAt(float seconds) const {
    // With a lifetime of 3 s the slowdown lasts 0.5 s: 30 units per second at launch, 25 after
    // 0.25 s, then 20. A zero lifetime goes straight to endSpeed, avoiding a division by zero.
    const float slowDown = bulletTime / 6.f;
    const float t = slowDown > 0.f ? engine::Mathf::Clamp01(seconds / slowDown) : 1.f;
    return engine::Mathf::Lerp(startSpeed, endSpeed, t);
}

void BulletMovement_Shop::Update() {
    const float dt = engine::Time::deltaTime();
    timePassed += dt;
    speed = SpeedAt(timePassed);
    if (bulletTime >= engine::Time::time() - startTime) {
        if (thisTr) thisTr->Translate(engine::Vec::forward * (speed * dt), engine::Space::Self);
    } else {
        DisableBullet();
    }
}

void BulletMovement_Shop::DisableBullet() {
    gameObject().SetActive(false);
}

} // namespace polytank
