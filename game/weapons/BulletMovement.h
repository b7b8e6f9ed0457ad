#pragma once
// A bullet's flight: straight along its forward axis, slowing from its shooter's bullet speed
// + 10 to that speed over the first sixth of its lifetime, ended when the lifetime runs out.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>
#include <limits>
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

private:
    // Read by every frame's move with the fields above, so they share its cache lines.
    engine::Transform::KeptStep step_; // the last move's step, in own and in world axes
    std::uint32_t settleOf_ = ~0u;     // the bits of the lifetime settle_ was worked out from
    float settle_ = std::numeric_limits<float>::quiet_NaN(); // a sixth of that lifetime

public:
    FreeSlotLink freeSlot; // set by the registry

    /// Starts a flight settling to `endSpeed`.
    void Init(float endSpeed);
    /// Advances the flight by one frame.
    void NextMove();
    /// Advances the flight by one frame `dt` long, at game time `now` (what the clock says);
    /// false when the lifetime was over and the flight was ended instead of moved. Inline, as
    /// the pool's pass runs it for thousands of bullets a frame.
    bool NextMove(float dt, float now) {
        timePassed += dt;
        // Fired a little fast, the bullet settles to its shooter's speed over a sixth of its
        // life. Once settled the blend is clamped to its end, which the division would only
        // confirm: a quotient of a time past the settling time by that time never rounds below one.
        const float settle = SettleTime();
        const float blend = settle > 0.f && !(timePassed >= settle) ? timePassed / settle : 1.f;
        speed = engine::Mathf::Lerp(startSpeed, endSpeed, blend);
        // A settled flight moves by the same step each frame: its turn into world axes is kept.
        if (bulletTime >= now - startTime) {
            thisTr->TranslateKept(engine::Vec::forward * (speed * dt), step_);
            return true;
        }
        DisableBullet();
        return false;
    }
    void DisableBullet();
    /// Asks the cache for all that NextMove reads and writes of this flight (two or three
    /// lines), for a pass that knows which bullet flies a few places later.
    void PrefetchMove() const {
        __builtin_prefetch(&localReferencesManager, 1);
        __builtin_prefetch(&thisTr, 1);
        __builtin_prefetch(&settle_, 1);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// bulletTime / 6, divided again only when the lifetime's bits change (they seldom do).
    float SettleTime() {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(bulletTime);
        if (bits != settleOf_) {
            settleOf_ = bits;
            settle_ = bulletTime / 6.f;
        }
        return settle_;
    }
};

} // namespace polytank
