/*
 * Keeps one process-wide input snapshot and answers the engine's queries from it. BeginFrame
 * clears the one-frame edges and SetKey then derives new ones from key reports, so BeginFrame has
 * to run before a frame's input is written or that input is wiped. The query functions in Input
 * and Screen read through State() and change nothing.
 */
#include "engine/input/Input.h"

namespace engine {

void InputState::BeginFrame() {
    down.fill(false);
    up.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    gamepadDown.fill(false);
    mouseScroll = 0.f;
    textInput.clear();
    backPressed = false;
    // Ended touches leave; the rest carry over as stationary until the platform says more.
    std::size_t w = 0;
    // Compacts in place: w never passes i, so a kept touch only overwrites a slot already read.
    // Moved, Ended, Began becomes two Stationary touches in their old order.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) continue;
        touches[w] = touches[i];
        touches[w].phase = TouchPhase::Stationary;
        touches[w].deltaPosition = Vector2(0.f);
        ++w;
    }
    touches.resize(w);
}

void InputState::SetKey(KeyCode k, bool pressed) {
    auto i = static_cast<std::size_t>(k);
    // An edge needs a change of held, so a repeated press report sets no second down. A press and
    // release within one frame leave both down and up set.
    if (pressed && !held[i]) down[i] = true;
    if (!pressed && held[i]) up[i] = true;
    held[i] = pressed;
}

namespace Input {
InputState& State() {
    static InputState state;
    return state;
}
bool GetKey(KeyCode k) {
    return State().held[static_cast<std::size_t>(k)];
}
bool GetKeyDown(KeyCode k) {
    return State().down[static_cast<std::size_t>(k)];
}
bool GetKeyUp(KeyCode k) {
    return State().up[static_cast<std::size_t>(k)];
}
int touchCount() {
    return static_cast<int>(State().touches.size());
}
// The index must lie in 0 to touchCount() - 1, and the reference is good only until the touch list
// next changes.
const Touch& GetTouch(int index) {
    return State().touches[static_cast<std::size_t>(index)];
}
bool mousePresent() {
    return State().mousePresent;
}
Vector2 mousePosition() {
    return State().mousePosition;
}
bool GetMouseButton(int b) {
    return b >= 0 && b < 3 && State().mouseHeld[static_cast<std::size_t>(b)];
}
bool GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && State().mouseDown[static_cast<std::size_t>(b)];
}
bool GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && State().mouseUp[static_cast<std::size_t>(b)];
}
bool gamepadConnected() {
    return State().gamepadConnected;
}
// Every value other than 0 reads the right stick.
Vector2 GetGamepadStick(int stick) {
    return stick == 0 ? State().gamepadLeftStick : State().gamepadRightStick;
}
const std::string& inputString() {
    return State().textInput;
}
bool GetGamepadButtonDown(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < State().gamepadDown.size() && State().gamepadDown[i];
}

bool backPressed() {
    return State().backPressed;
}
} // namespace Input

namespace Screen {
int width() {
    return Input::State().screenWidth;
}
int height() {
    return Input::State().screenHeight;
}
} // namespace Screen

} // namespace engine
