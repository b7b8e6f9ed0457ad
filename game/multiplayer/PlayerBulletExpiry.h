#pragma once
// In the multiplayer scene the player's bullets outlive their flight and the view, because
// ending them is the transport's call. With the authority on this machine this is that call:
// each frame it switches off the player's bullets whose flight time is up, and those past the
// walls, which have nothing left to hit.

#include "engine/core/Component.h"

namespace polytank {

class GameController;
class GameValues_Manager;

class PlayerBulletExpiry : public engine::Component {
    POLY_COMPONENT(PlayerBulletExpiry)
public:
    GameController* gameController = nullptr; // its registry holds the bullets
    GameValues_Manager* arena = nullptr;      // its bounds; none keeps bullets to their time
    int retired = 0;                          // bullets ended so far

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LateUpdate() override;
};

} // namespace polytank
