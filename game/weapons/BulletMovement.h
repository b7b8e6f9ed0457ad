#pragma once
// A bullet's flight: straight along its forward axis, slowing from its shooter's bullet speed
// + 10 to that speed over the first sixth of its lifetime, ended when the lifetime runs out.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>

namespace polytank {

class AllReferencesManager;
class FreeBulletSlots;

/// How a registered bullet tells its registry that it has come out of flight. A copy of the
/// bullet starts unlinked: it is registered, or not, on its own.
struct FreeSlotLink {
    std::shared_ptr<FreeBulletSlots> slots; // shared, so it outlives whichever goes first
    int slot = -1;                          // the bullet's place in the registration order
    bool live = false;                      // enabled and active: it will hear when that ends
    FreeSlotLink() = default;
    FreeSlotLink(const FreeSlotLink&) {}
    FreeSlotLink& operator=(const FreeSlotLink&) { return *this; }
};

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
    FreeSlotLink freeSlot; // set by the registry

    /// Starts a flight settling to `endSpeed`.
    void Init(float endSpeed);
    /// Advances the flight by one frame.
    void NextMove();
    /// Advances the flight by one frame `dt` long, at game time `now` (what the clock says).
    void NextMove(float dt, float now);
    void DisableBullet();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform::KeptStep step_; // the last move's step, in own and in world axes
};

} // namespace polytank
