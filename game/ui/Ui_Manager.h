#pragma once
// The single-player scene's menu controller.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"

namespace polytank {

class Ui_Manager : public engine::Component {
    POLY_COMPONENT(Ui_Manager)
public:
    /// The player's tank died: fade the HUD out and show the game-over screen.
    void GameOverBegin();
};

} // namespace polytank
