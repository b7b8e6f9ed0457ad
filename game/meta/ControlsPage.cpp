/*
 * Keeps one of three sheets visible according to the input device in use. OnEnable picks a
 * starting device from what is connected, then Update looks for input each frame and calls Show on
 * a change; with forceDevice set, both leave `device` as it is.
 */
#include "game/meta/ControlsPage.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <cmath>

namespace polytank {

ControlDevice ControlsPage::DefaultDevice() {
    if (engine::Input::gamepadConnected()) return ControlDevice::Gamepad;
    if (engine::Input::mousePresent()) return ControlDevice::MouseAndKeys;
    return ControlDevice::Touch;
}

ControlDevice ControlsPage::DeviceUsedThisFrame(ControlDevice current) {
    const engine::InputState& in = engine::Input::State();
    // The checks run in a fixed order, so within one frame a touch beats a gamepad and a gamepad
    // beats mouse and keys.
    if (!in.touches.empty()) return ControlDevice::Touch;
    for (bool down : in.gamepadDown)
        if (down) return ControlDevice::Gamepad;
    // Each axis is tested alone, so a slight lean does not count: (0.6, 0) registers, (0.4, 0.4)
    // does not.
    for (const engine::Vector2& stick : {in.gamepadLeftStick, in.gamepadRightStick})
        if (std::fabs(stick.x) > 0.5f || std::fabs(stick.y) > 0.5f) return ControlDevice::Gamepad;
    for (bool down : in.down)
        if (down) return ControlDevice::MouseAndKeys;
    for (bool down : in.mouseDown)
        if (down) return ControlDevice::MouseAndKeys;
    return current;
}

void ControlsPage::Show(ControlDevice d) {
    device = d;
    if (touchSheet) touchSheet->SetActive(d == ControlDevice::Touch);
    if (desktopSheet) desktopSheet->SetActive(d == ControlDevice::MouseAndKeys);
    if (gamepadSheet) gamepadSheet->SetActive(d == ControlDevice::Gamepad);
}

void ControlsPage::OnEnable() {
    Show(forceDevice ? device : DefaultDevice());
}

void ControlsPage::Update() {
    if (forceDevice) return;
    const ControlDevice used = DeviceUsedThisFrame(device);
    if (used != device) Show(used);
}

} // namespace polytank
