#pragma once
// The input of the current frame, filled by the platform before the frame runs: keys held and
// pressed this frame, touches by finger id, the mouse, a gamepad, typed text and the back key.

#include "engine/math/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// The key table reads best in rows.
// clang-format off
enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// Gamepad buttons, by their index in InputState's gamepad arrays (SDL's game-controller order).
enum class GamepadButton : int {
    A = 0, // confirm
    B = 1, // back
    X = 2,
    Y = 3,
    Back = 4,
    Guide = 5,
    Start = 6,
    LeftStick = 7,
    RightStick = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f}; // screen pixels, origin bottom-left
    Vector2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

/// What the platform reports for one frame.
struct InputState {
    std::array<bool, static_cast<int>(KeyCode::Count)> held{};
    std::array<bool, static_cast<int>(KeyCode::Count)> down{};
    std::array<bool, static_cast<int>(KeyCode::Count)> up{};
    std::vector<Touch> touches;
    bool mousePresent = false;
    Vector2 mousePosition{0.f};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    float mouseScroll = 0.f;
    bool gamepadConnected = false;
    Vector2 gamepadLeftStick{0.f}; // -1 .. 1, y up
    Vector2 gamepadRightStick{0.f};
    std::array<bool, 16> gamepadHeld{}, gamepadDown{};
    std::string textInput;    // UTF-8 typed this frame
    bool backPressed = false; // Escape or the Android back key
    int screenWidth = 1280, screenHeight = 720;

    /// Clears the per-frame edges (down, up, text) and keeps what is held.
    void BeginFrame();
    void SetKey(KeyCode k, bool pressed);
};

namespace Input {
/// The state the engine facades read (one per process).
InputState& State();
bool GetKey(KeyCode k);
bool GetKeyDown(KeyCode k);
bool GetKeyUp(KeyCode k);
int touchCount();
const Touch& GetTouch(int index);
bool mousePresent();
Vector2 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool gamepadConnected();
/// Whether the gamepad's `button` went down this frame.
bool GetGamepadButtonDown(GamepadButton button);
Vector2 GetGamepadStick(int stick); // 0 left, 1 right
const std::string& inputString();
bool backPressed();
} // namespace Input

namespace Screen {
int width();
int height();
} // namespace Screen

} // namespace engine
