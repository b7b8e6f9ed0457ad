#pragma once
// Drives a bullet of the multiplayer pool: it flies only once launched with the speed the
// caller gives, and keeps flying off screen.

#include "engine/core/Component.h"

namespace polytank {

class BulletMovement;

class BulletMovement_Multiplayer : public engine::Component {
    POLY_COMPONENT(BulletMovement_Multiplayer)
public:
    BulletMovement* bulletMovement = nullptr; // the bullet's flight
    bool canPlay = false;                     // launched and flying

    /// Launches the bullet: from `speed` + 10 settling to `speed`, units per second.
    void Begin(float speed);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace polytank
