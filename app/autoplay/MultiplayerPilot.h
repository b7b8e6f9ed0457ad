#pragma once
// The autoplayer's hands on the multiplayer screens: while the autoplayer plays the tank, the
// pilot answers the game-over screen with the mouse as a player would (Restart the first
// times, then Menu), and after a while of play goes back to the main menu with the back key.

#include "engine/core/Component.h"

namespace engine {
class Button;
class Scene;
struct InputState;
} // namespace engine

namespace polytank {
class MPUi_Manager;
}

namespace app {

class MultiplayerPilot : public engine::Component {
    POLY_COMPONENT(MultiplayerPilot)
public:
    MultiplayerPilot() = default;
    MultiplayerPilot(const MultiplayerPilot& other);
    ~MultiplayerPilot() override;

    polytank::MPUi_Manager* screens = nullptr; // the screens it presses through
    float lookSeconds = 2.6f;                  // seconds it looks at the game-over screen before pressing
    int restartsBeforeMenu = 2;                // game overs answered with Restart before one with Menu
    float playSeconds = 240.f;                 // seconds of play before it goes back to the main menu
    int presses = 0;                           // buttons pressed so far

    /// Writes this frame's presses into `in` (after the autoplayer's controls).
    void Drive(engine::InputState& in);
    /// The scenario's input hook: the autoplayer's controls, then the pilot's presses.
    static void DriveScene(engine::Scene& scene, engine::InputState& in);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void Click(engine::Button* button);

    static inline MultiplayerPilot* current_ = nullptr;
    engine::Button* clicking_ = nullptr; // the button a click is under way on
    bool clickDown_ = false;             // the press went down last frame
    float gameOverSince_ = -1.f;         // scene time the game-over screen came up, or -1
    bool leaving_ = false;               // the back key has been pressed
};

} // namespace app
