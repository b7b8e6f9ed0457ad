#pragma once
// Drives a single-player bullet: starts its flight when enabled, moves it every frame, and frees
// it when it leaves the view or reaches a wall of the arena (with a small spark there).

#include "engine/core/Component.h"

namespace polytank {

class BulletMovement;

class BulletMovement_Singleplayer : public engine::Component {
    POLY_COMPONENT(BulletMovement_Singleplayer)
public:
    BulletMovement* bulletMovement = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Frees the bullet once it touches the arena's edge.
    void StopAtWall();

protected:
    void OnEnable() override;
    void Update() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
