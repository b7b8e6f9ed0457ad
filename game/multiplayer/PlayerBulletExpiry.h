#pragma once
// In the multiplayer scene the player's bullets outlive their flight and the view, because
// ending them is the transport's call. With the authority on this machine this is that call:
// each frame it switches off the player's bullets whose flight time is up.

#include "engine/core/Component.h"

namespace polytank {

class GameController;

class PlayerBulletExpiry : public engine::Component {
    POLY_COMPONENT(PlayerBulletExpiry)
public:
    GameController* gameController = nullptr; // its registry holds the bullets
    int retired = 0;                          // bullets ended so far

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LateUpdate() override;
};

} // namespace polytank
