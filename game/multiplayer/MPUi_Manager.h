#pragma once
// The screen flow of the multiplayer scene.

#include "engine/core/Component.h"

namespace polytank {

class MPUi_Manager : public engine::Component {
    POLY_COMPONENT(MPUi_Manager)
public:
    /// The player's tank died: fade the HUD out and show the game-over screen.
    void GameOverBegin();
};

} // namespace polytank
