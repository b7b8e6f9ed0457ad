#pragma once
// Drives a single-player bullet: starts its flight when enabled, moves it every frame, and frees
// it when it leaves the view or reaches a wall of the arena (with a small spark there). Its pool's
// flight pass (BulletFlights) moves it, one frame at a time, while it is enabled and active.

#include "game/weapons/BulletFlights.h"

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace polytank {

class BulletMovement;

class BulletMovement_Singleplayer : public engine::Component {
    POLY_COMPONENT(BulletMovement_Singleplayer)
public:
    BulletMovement* bulletMovement = nullptr;
    FlightLink flightLink; // set by the pass that flies it

    /// One frame of flight, `dt` long at game time `now`: the move, then the wall.
    void Fly(float dt, float now);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Frees the bullet once it touches the arena's edge.
    void StopAtWall();

    engine::Transform* thisTr_ = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
