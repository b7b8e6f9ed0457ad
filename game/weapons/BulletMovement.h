#pragma once
// A bullet's flight: straight along its forward axis, slowing from its shooter's bullet speed
// + 10 to that speed over the first sixth of its lifetime, ended when the lifetime runs out.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace polytank {

class AllReferencesManager;

class BulletMovement : public engine::Component {
    POLY_COMPONENT(BulletMovement)
public:
    AllReferencesManager* localReferencesManager = nullptr; // the shooter's hub
    int ID = -1;
    float bulletTime = 5; // lifetime of one flight, seconds
    float startTime = 0;  // game time the flight began
    float speed = 0;      // units per second
    float endSpeed = 0;   // speed the bullet settles to
    float startSpeed = 0; // endSpeed + 10
    float timePassed = 0; // flight time from frame times
    engine::Transform* thisTr = nullptr;

    /// Starts a flight settling to `endSpeed`.
    void Init(float endSpeed);
    /// Advances the flight by one frame.
    void NextMove();
    void DisableBullet();

protected:
    void Awake() override;
};

} // namespace polytank
