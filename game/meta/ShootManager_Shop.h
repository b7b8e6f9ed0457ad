#pragma once
// The display tank's decorative turret in the shop: while active it fires a harmless pooled
// bullet every half second from its barrel, always at the height it started at, and plays the
// cannon's recoil at each shot.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
class TweenAnimation;
} // namespace engine

namespace polytank {

class BasicPoolManager;

class ShootManager_Shop : public engine::Component {
    POLY_COMPONENT(ShootManager_Shop)
public:
    engine::Transform* barrel = nullptr; // the muzzle: bullets start at its position and rotation
    engine::Transform* cannon = nullptr; // the barrel model that recoils
    BasicPoolManager* poolManager = nullptr;
    engine::TweenAnimation* cannonTween = nullptr; // the recoil
    float timeBetweenBullets = 0.5f;               // seconds between shots
    float lastShootTime = -100;                    // engine time of the last shot
    float shootY = 0; // world height of every shot: the barrel's at creation and at each switch-on
    engine::Vector3 startCannonScale{1.f};
    int shots = 0; // bullets fired since creation

    /// The recoil: the cannon back at its rest scale, then the animation from its start.
    void CanonsAnim();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    /// Measures the height again: a display tank shown somewhere new must not shoot from where
    /// it stood before.
    void OnEnable() override;
    void Update() override;

private:
    void MeasureBarrel();
};

/// A shop bullet: flies straight ahead, 10 units per second faster at launch and slowing to its
/// cruising speed over the first sixth of its life, then switches itself off.
class BulletMovement_Shop : public engine::Component {
    POLY_COMPONENT(BulletMovement_Shop)
public:
    float endSpeed = 20.f;  // cruising speed, units per second
    float bulletTime = 3.f; // lifetime, seconds
    float startTime = 0;    // engine time when switched on
    float speed = 0, startSpeed = 0;
    float timePassed = 0; // seconds since launch, summed from frame times
    engine::Transform* thisTr = nullptr;

    /// The speed `timePassed` seconds after launch.
    float SpeedAt(float seconds) const;
    void DisableBullet();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace polytank
