#pragma once
// Feeds the keyboard, the mouse and a gamepad into the same two sticks the touch area drives,
// so the player's controller reads one kind of input whatever the device:
//   keys WASD / arrows or the left gamepad stick drive;
//   the mouse aims from the tank's screen position and fires while the left button is held,
//   or the right gamepad stick aims and fires;
//   keys 1 to 8 spend an upgrade point on the stat rows in the order the HUD lists them.
// A stick held by a finger is left to that finger.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>

namespace polytank {

class AllReferencesManager;
class Audio_Manager;
class CustomJoystick;
class GameController;
class Joystick;
class PlayerMovement;

class DeviceControls : public engine::Component {
    POLY_COMPONENT(DeviceControls)
public:
    // Pointer IDs that stand for a device holding a stick (fingers count from 0, the mouse is -1).
    static constexpr int kKeyboardPointer = -20;
    static constexpr int kMouseAimPointer = -21;
    static constexpr int kGamepadMovePointer = -22;
    static constexpr int kGamepadAimPointer = -23;

    AllReferencesManager* referencesManager = nullptr; // the player's tank
    Joystick* joystick = nullptr;                      // the sticks to drive; the controller's when not set
    bool keyboard = true;
    bool mouseAim = true;
    bool gamepad = true;
    float gamepadDeadZone = 0.2f; // stick deflection ignored as drift

    /// The stat row key `index` (0 for key 1) spends a point on.
    static UpgradeType StatForKey(int index);

    void RemapReferences(const engine::CloneMap& map) override;
    /// Before the controller, so the sticks it reads already hold this frame's devices.
    int ExecutionOrder() const override { return -10; }

protected:
    void Awake() override;
    void Update() override;

private:
    CustomJoystick* Stick(bool movement) const;
    void Drive(CustomJoystick& stick, int pointerId, const engine::Vector2& direction) const;
    void Release(CustomJoystick& stick, int pointerId) const;
    void UpdateMovement();
    void UpdateAim();
    void UpdateStatKeys();
    /// The mouse's press began where it may fire (not on a HUD button).
    bool PressMayFire(const engine::Vector2& position) const;

    GameController* gameController_ = nullptr;
    Audio_Manager* audio_Manager_ = nullptr;
    bool mouseFiring_ = false; // the left button went down away from the HUD's buttons
};

} // namespace polytank
