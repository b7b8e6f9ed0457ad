#pragma once
// The tutorial's controls page: one sheet per kind of device, showing the sheet of the device
// the player is using: the touch sticks, the mouse and keys, or a gamepad. The last device
// touched wins, so picking up a gamepad turns the page to its sheet.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace polytank {

enum class ControlDevice { Touch, MouseAndKeys, Gamepad };

class ControlsPage : public engine::Component {
    POLY_COMPONENT(ControlsPage)
public:
    engine::GameObject* touchSheet = nullptr;
    engine::GameObject* desktopSheet = nullptr;
    engine::GameObject* gamepadSheet = nullptr;
    /// When set, this device is shown whatever the input says (screenshots and tests).
    bool forceDevice = false;
    ControlDevice device = ControlDevice::MouseAndKeys;

    /// The device a player who has not touched anything yet most likely holds.
    static ControlDevice DefaultDevice();
    /// The device used in this frame, or `current` when none was.
    static ControlDevice DeviceUsedThisFrame(ControlDevice current);
    void Show(ControlDevice d);

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace polytank
