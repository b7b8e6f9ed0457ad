/*
 * Folds SDL events and controller polling into one input snapshot per frame. BeginFrame comes
 * first to finish deferred touches, then Handle runs once per event, then PollGamepad reads the
 * current controller state. Positions are converted to drawable pixels with the origin at the
 * bottom left, using the sizes from SetSizes. Fingers live in a fixed table whose index is the id
 * the game sees, and one controller is open at a time. Losing focus, minimizing or going to the
 * background releases held keys and mouse buttons and cancels touches.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The pointer refers into the touches vector, so it is good only until an entry is added or
// removed.
Touch* FindTouch(InputState& in, int id) {
    for (Touch& t : in.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

} // namespace

// Letters, digits 1 to 9 and F1 to F12 are mapped by offset, which requires both enums to list
// each run consecutively and in the same order. Scancode C is A + 2 and so becomes KeyCode::A + 2.
KeyCode SdlInput::KeyFor(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    // SDL places 0 after 9, so it cannot share the offset of the digit range above.
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    default:
        return KeyCode::None;
    }
}

// Works on the stick's length, so the direction is kept and output grows from 0 at the edge of the
// dead zone. A length of 0.59 gives (0.59 - 0.18) / 0.82 = 0.5. A full diagonal (1, 1) has length
// 1.41 and is capped to 1, about 0.71 per axis. The early return also avoids dividing by a zero
// length.
Vector2 SdlInput::ApplyDeadZone(Vector2 raw) {
    float m = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (m <= kStickDeadZone) return Vector2(0.f);
    float scaled = std::min(1.f, (m - kStickDeadZone) / (1.f - kStickDeadZone));
    return raw * (scaled / m);
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Window sizes are divisors in WindowToPixels, so a size of zero is raised to 1.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
}

// Scales for high-density displays and flips y. With an 800 x 600 window and a 1600 x 1200
// drawable, (100, 50) becomes (200, 1100).
Vector2 SdlInput::WindowToPixels(float x, float y) const {
    float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    return {x * sx, (static_cast<float>(windowH_) - y) * sy};
}

// Finds the table index of a finger, matching the device as well as the finger id. Only a
// touch-down passes create, so a finger that found the table full stays ignored for its later
// motion and lift too. If fingers 0 and 1 are down and 0 lifts, the next finger gets 0 again.
int SdlInput::FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].touch == touch && fingers_[i].finger == finger)
            return static_cast<int>(i);
    if (!create) return -1;
    // The lowest free id, as phones number fingers.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {true, touch, finger, false};
            return static_cast<int>(i);
        }
    return -1; // more fingers than anyone has: ignore the extra ones
}

// Must run before the frame's events: it ends taps that began and lifted within the previous
// frame, and frees their slots for new fingers.
void SdlInput::BeginFrame(InputState& in) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.used || !f.endPending) continue;
        if (Touch* t = FindTouch(in, static_cast<int>(i))) t->phase = TouchPhase::Ended;
        f = {};
    }
}

// The key loop and the mouse loop report releases, while touches become Canceled so that they can
// be told from a normal lift.
void SdlInput::ReleaseEverything(InputState& in) {
    // Keys and buttons released while the window is not ours would otherwise stay held.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        in.SetKey(static_cast<KeyCode>(k), false);
    for (std::size_t b = 0; b < 3; ++b) {
        // Only a button that was held reports a release, so idle buttons produce no false click.
        if (in.mouseHeld[b]) in.mouseUp[b] = true;
        in.mouseHeld[b] = false;
    }
    for (Touch& t : in.touches)
        t.phase = TouchPhase::Canceled;
    // With the slots cleared, later motion or lift events of these fingers find no slot and are
    // dropped.
    fingers_.fill({});
}

// State such as held buttons persists between events, while the Changed flags in app mark that a
// transition happened and the value beside each gives the new state.
void SdlInput::Handle(const SDL_Event& e, InputState& in, AppEvents& app) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        app.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        app.pauseChanged = true;
        app.paused = true;
        ReleaseEverything(in);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        app.pauseChanged = true;
        app.paused = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            app.focusChanged = true;
            app.focused = false;
            ReleaseEverything(in);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.focusChanged = true;
            app.focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            app.minimizedChanged = true;
            app.minimized = true;
            ReleaseEverything(in);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            app.minimizedChanged = true;
            app.minimized = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            app.quit = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = e.type == SDL_KEYDOWN;
        const SDL_Scancode sc = e.key.keysym.scancode;
        // Escape sets backPressed and also goes on as a normal key; the system back key maps to
        // KeyCode::None and sets only backPressed. Repeats are skipped so that holding the key
        // goes back once.
        if (pressed && (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) && !e.key.repeat)
            in.backPressed = true;
        KeyCode k = KeyFor(sc);
        if (k == KeyCode::None) break;
        in.SetKey(k, pressed);
        // Held editing keys repeat as the system does, so a text field can delete a word.
        if (pressed && e.key.repeat &&
            (k == KeyCode::Backspace || k == KeyCode::Delete || k == KeyCode::LeftArrow ||
             k == KeyCode::RightArrow))
            in.down[static_cast<std::size_t>(k)] = true;
        break;
    }
    case SDL_TEXTINPUT:
        // Appended, because several text events can arrive in one frame.
        in.textInput += e.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events
        in.mousePosition = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        // Updated before the button is checked, so even an unmapped button moves the pointer.
        in.mousePosition = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (b < 0) break;
        auto i = static_cast<std::size_t>(b);
        bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
        // Down and up are set only on a real change. A press and release in the same frame leaves
        // both set with held false, so a quick click is not lost.
        if (pressed && !in.mouseHeld[i]) in.mouseDown[i] = true;
        if (!pressed && in.mouseHeld[i]) in.mouseUp[i] = true;
        in.mouseHeld[i] = pressed;
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // preciseY carries fractions of a notch, and several wheel events in a frame add up.
        in.mouseScroll += e.wheel.preciseY;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = e.tfinger;
        int slot = FingerSlot(f.touchId, f.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // SDL gives finger positions as fractions of the window with y downwards, so they scale by
        // the drawable directly: y = 0.25 at height 1000 becomes 750.
        Vector2 p(f.x * static_cast<float>(drawableW_), (1.f - f.y) * static_cast<float>(drawableH_));
        Touch* t = FindTouch(in, slot);
        if (e.type == SDL_FINGERDOWN) {
            // An entry that still carries this slot's id is reused, so the list does not hold two
            // touches with the same id.
            if (!t) {
                in.touches.push_back({});
                t = &in.touches.back();
            }
            t->fingerId = slot;
            t->position = p;
            t->deltaPosition = Vector2(0.f);
            t->phase = TouchPhase::Began;
            break;
        }
        if (!t) break;
        // Summed because a frame can bring several motions: from x = 10 to 13 to 18 adds 3 and 5,
        // giving 8. The position must be updated after the subtraction.
        t->deltaPosition += p - t->position;
        t->position = p;
        if (e.type == SDL_FINGERMOTION) {
            // Began is kept when the finger also moves in its first frame; otherwise the game
            // would not see the touch start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else if (t->phase == TouchPhase::Began) {
            // A tap shorter than a frame: it begins now and ends next frame, so nobody misses it.
            fingers_[static_cast<std::size_t>(slot)].endPending = true;
        } else {
            // The game has already had a frame with this touch, so it can end at once and its slot
            // is free for the next finger.
            t->phase = TouchPhase::Ended;
            fingers_[static_cast<std::size_t>(slot)] = {};
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // While one controller is open, further ones are ignored until it is removed.
        if (!pad_) {
            pad_ = SDL_GameControllerOpen(e.cdevice.which);
            if (pad_) {
                // The added event carries a device index but the removed event an instance id, so
                // the id is stored here for the comparison on removal.
                padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                Log::Info("input",
                          std::string("game controller connected: ") +
                              (SDL_GameControllerName(pad_) ? SDL_GameControllerName(pad_) : "unnamed"));
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && e.cdevice.which == padId_) {
            // Closing comes first because OpenFirstGamepad does nothing while pad_ is set.
            CloseGamepad();
            Log::Info("input", "game controller disconnected");
            OpenFirstGamepad(); // another one may still be plugged in
        }
        break;
    default:
        break;
    }
}

void SdlInput::OpenFirstGamepad() {
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks without a controller mapping are skipped, and a controller that fails to open
        // lets the search go on to the next.
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (pad_) {
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            return;
        }
    }
}

void SdlInput::CloseGamepad() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    // Without this, a button held at disconnection would hide the first press of the same button
    // on the next controller.
    padPrev_.fill(false);
}

// Down is found by comparing with the previous poll, so this should run once per frame; a second
// call would clear the presses found by the first.
void SdlInput::PollGamepad(InputState& in) {
    in.gamepadConnected = pad_ != nullptr;
    if (!pad_) {
        in.gamepadLeftStick = in.gamepadRightStick = Vector2(0.f);
        in.gamepadHeld.fill(false);
        return;
    }
    auto axis = [&](SDL_GameControllerAxis a) {
        // Axes range from -32768 to 32767, so the lowest value divides to slightly below -1 and is
        // clamped.
        return std::max(-1.f, static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.f);
    };
    // SDL's stick y grows downwards; the engine's grows up.
    in.gamepadLeftStick = ApplyDeadZone({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
    in.gamepadRightStick =
        ApplyDeadZone({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
    for (std::size_t b = 0; b < in.gamepadHeld.size(); ++b) {
        // The range test comes first so that SDL is not asked about a button it does not define;
        // such entries read as not held. padPrev_ has 16 entries, so gamepadHeld must not be
        // longer.
        bool held = b < SDL_CONTROLLER_BUTTON_MAX &&
                    SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b)) != 0;
        in.gamepadHeld[b] = held;
        in.gamepadDown[b] = held && !padPrev_[b];
        padPrev_[b] = held;
    }
}

} // namespace engine
