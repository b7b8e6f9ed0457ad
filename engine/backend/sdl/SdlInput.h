#pragma once
// Turns SDL events into the engine's InputState and AppEvents: keys by physical position,
// mouse and wheel, touches with small stable finger ids and phases, typed text, game
// controllers with hot-plug and dead zones, the back key, focus and background changes.
// Internal to the SDL backend.

#include "engine/core/Platform.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine {

class SdlInput {
public:
    /// Sizes used to convert positions: the window in screen units, the drawable in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Starts a frame: applies what was deferred from the last one (a finger lifted in the
    /// same frame it touched down ends now).
    void BeginFrame(InputState& input);
    /// Applies one event.
    void Handle(const SDL_Event& e, InputState& input, AppEvents& app);
    /// Reads the open controller's sticks and buttons (after the events of the frame).
    void PollGamepad(InputState& input);
    /// Opens the first controller present at start-up.
    void OpenFirstGamepad();
    void CloseGamepad();

    /// Radial dead zone of the sticks, as a fraction of full travel.
    static constexpr float kStickDeadZone = 0.18f;
    /// Maps a raw stick (-1 .. 1 per axis) through the dead zone, rescaled to reach 1 again.
    static Vector2 ApplyDeadZone(Vector2 raw);
    /// The engine key for a physical key, KeyCode::None when the game has no use for it.
    static KeyCode KeyFor(SDL_Scancode sc);

private:
    Vector2 WindowToPixels(float x, float y) const;
    int FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool create);
    void ReleaseEverything(InputState& input);

    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    struct Finger {
        bool used = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        bool endPending = false; // lifted in the frame it touched down
    };
    std::array<Finger, 16> fingers_{};
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    std::array<bool, 16> padPrev_{};
};

} // namespace engine
