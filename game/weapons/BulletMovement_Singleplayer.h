#pragma once
// Drives a single-player bullet: starts its flight when enabled, moves it every frame, and frees
// it when it leaves the view or reaches a wall of the arena (with a small spark there). Its pool's
// flight pass (BulletFlights) moves it, one frame at a time, while it is enabled and active.

#include "game/weapons/BulletFlights.h"

#include "engine/core/Component.h"

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace polytank {

class BulletMovement;

class BulletMovement_Singleplayer : public engine::Component {
    POLY_COMPONENT(BulletMovement_Singleplayer)
public:
    BulletMovement* bulletMovement = nullptr;

private:
    engine::Transform* thisTr_ = nullptr; // beside bulletMovement: a flight reads both

public:
    FlightLink flightLink; // set by the pass that flies it

    /// One frame of flight, `dt` long at game time `now`: the move, then the wall. For a bullet
    /// in flight: its pass calls it for no other.
    void Fly(float dt, float now);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Frees the bullet once it touches the arena's edge.
    void StopAtWall();
    /// Frees the bullet at the wall it reached, with a spark where its rim met the wall.
    void LandAtWall(const engine::Vector3& p, float r, const engine::Vector3& walls);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
