/*
 * Turns held keys, the mouse and a gamepad into made-up pointer events, so the movement and
 * shooting sticks are moved exactly as a finger would move them. Each frame handles movement, then
 * aim, then the upgrade keys. Every device has its own pointer ID, and a stick's current owner
 * decides who may act: a device drives a stick that is free or already its own, and Release
 * ignores sticks held by others. Whoever holds a stick therefore keeps it until letting go, be it
 * finger, keys, mouse or gamepad.
 */
#include "game/tank/DeviceControls.h"

#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/ClickableButton.h"
#include "game/tank/CustomJoystick.h"
#include "game/tank/Joystick.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatTable.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWorld.h"

namespace polytank {

using engine::KeyCode;
using engine::Input::GetKey;

// Both services are looked up by scene here, which is why RemapReferences leaves them out.
void DeviceControls::Awake() {
    gameController_ = FindService<GameController>(scene(), "GameController");
    audio_Manager_ = FindService<Audio_Manager>(scene(), "Audio_Manager");
}

// Picks the stick in order of preference: the joystick set on this component, the HUD's, then
// whatever the tank's controller reads. Null means there is nothing to drive and the caller skips
// its step.
CustomJoystick* DeviceControls::Stick(bool movement) const {
    Joystick* j = joystick;
    if (!j && referencesManager && referencesManager->gameUi_Manager)
        j = referencesManager->gameUi_Manager->game_Gui.joystick;
    if (j) {
        // The mouse aims on desktop; on the touch area it would grab a stick instead.
        j->ignoreMouse = mouseAim;
        return movement ? j->joystickMovement : j->joystickShoot;
    }
    PlayerMovement* pm = referencesManager ? referencesManager->playerMovement : nullptr;
    if (!pm) return nullptr;
    return movement ? pm->MovementStick() : pm->ShootStick();
}

// Works backwards from a wanted deflection to a screen point: with a realRadius of 80, direction
// (0.5, 0) lands 40 pixels right of rest. The first call of a hold goes in as a press, later ones
// as drags.
void DeviceControls::Drive(CustomJoystick& stick, int pointerId, const engine::Vector2& direction) const {
    // The handle goes `direction` ring radii from the centre (at most one).
    engine::PointerEventData e;
    e.pointerId = pointerId;
    e.position = engine::Vector2(stick.startPos.x, stick.startPos.y) + direction * stick.realRadius;
    if (stick.CheckFingerID(pointerId))
        stick.OnDrag(e);
    else
        stick.OnPointerDown(e);
}

// The owner check lets callers release on every frame without first asking who holds the stick.
void DeviceControls::Release(CustomJoystick& stick, int pointerId) const {
    if (!stick.CheckFingerID(pointerId)) return;
    engine::PointerEventData e;
    e.pointerId = pointerId;
    stick.OnPointerUp(e);
}

void DeviceControls::Update() {
    UpdateMovement();
    UpdateAim();
    UpdateStatKeys();
}

void DeviceControls::UpdateMovement() {
    CustomJoystick* stick = Stick(true);
    if (!stick) return;
    engine::Vector2 keys{0.f};
    if (keyboard) {
        // Opposite keys cancel out, so A and D held together count as no horizontal input.
        if (GetKey(KeyCode::D) || GetKey(KeyCode::RightArrow)) keys.x += 1.f;
        if (GetKey(KeyCode::A) || GetKey(KeyCode::LeftArrow)) keys.x -= 1.f;
        if (GetKey(KeyCode::W) || GetKey(KeyCode::UpArrow)) keys.y += 1.f;
        if (GetKey(KeyCode::S) || GetKey(KeyCode::DownArrow)) keys.y -= 1.f;
    }
    engine::Vector2 pad{0.f};
    if (gamepad && engine::Input::gamepadConnected()) pad = engine::Input::GetGamepadStick(0);
    const float padLength = glm::length(pad);

    const bool free = !stick->HasFinger();
    if (keys != engine::Vector2(0.f) && (free || stick->CheckFingerID(kKeyboardPointer))) {
        Release(*stick, kGamepadMovePointer);
        // Normalizing keeps diagonals from being longer than straight moves: (1, 1) becomes about
        // (0.71, 0.71).
        Drive(*stick, kKeyboardPointer, engine::Vec::Normalized(keys));
        return;
    }
    Release(*stick, kKeyboardPointer);
    // Ownership is asked again instead of reusing `free`, because the release just above may have
    // changed it.
    if (padLength > gamepadDeadZone && (!stick->HasFinger() || stick->CheckFingerID(kGamepadMovePointer))) {
        // Partial deflection is kept, so a gentle push of 0.5 drives at 0.5; only lengths over 1
        // are cut back to 1.
        Drive(*stick, kGamepadMovePointer, padLength > 1.f ? pad / padLength : pad);
        return;
    }
    Release(*stick, kGamepadMovePointer);
}

// The search includes parents, so a press on a label or icon inside a button counts as a press on
// that button.
bool DeviceControls::PressMayFire(const engine::Vector2& position) const {
    engine::GameObject* hit = scene().ui().Raycast(position);
    return !hit || !hit->GetComponentInParent<engine::Selectable>();
}

void DeviceControls::UpdateAim() {
    CustomJoystick* stick = Stick(false);
    if (!stick) return;

    engine::Vector2 pad{0.f};
    if (gamepad && engine::Input::gamepadConnected()) pad = engine::Input::GetGamepadStick(1);
    const float padLength = glm::length(pad);
    if (padLength > gamepadDeadZone && (!stick->HasFinger() || stick->CheckFingerID(kGamepadAimPointer))) {
        Release(*stick, kMouseAimPointer);
        // Aim needs only a direction, so any push past the dead zone becomes full deflection.
        Drive(*stick, kGamepadAimPointer, pad / padLength);
        return;
    }
    Release(*stick, kGamepadAimPointer);

    if (!mouseAim || !engine::Input::mousePresent()) {
        Release(*stick, kMouseAimPointer);
        return;
    }
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // Decided once, at the press, and kept until the button comes up: sliding onto a HUD button
    // does not stop the fire, and sliding off one does not start it.
    if (engine::Input::GetMouseButtonDown(0)) mouseFiring_ = PressMayFire(mouse);
    if (!engine::Input::GetMouseButton(0)) mouseFiring_ = false;
    const PlayerMovement* pm = referencesManager ? referencesManager->playerMovement : nullptr;
    // With auto-fire on, the turret keeps following the mouse.
    const bool wanted = mouseFiring_ || (pm && pm->autoFire);
    engine::Camera* cam = engine::Camera::main();
    if (!wanted || !cam || !referencesManager || !referencesManager->thisTr) {
        // Letting go matters as much as driving: the controller fires for as long as the stick
        // reports being dragged.
        Release(*stick, kMouseAimPointer);
        return;
    }
    if (stick->HasFinger() && !stick->CheckFingerID(kMouseAimPointer)) return;
    const engine::Vector3 tank = cam->WorldToScreenPoint(referencesManager->thisTr->position());
    const engine::Vector2 aim = mouse - engine::Vector2(tank.x, tank.y);
    // A mouse right over the tank keeps the last aim rather than snapping to screen-up.
    if (glm::dot(aim, aim) < 4.f && stick->CheckFingerID(kMouseAimPointer)) return;
    Drive(*stick, kMouseAimPointer, engine::Vec::Normalized(aim));
}

UpgradeType DeviceControls::StatForKey(int index) {
    return StatAtPanelRow(index).type;
}

void DeviceControls::UpdateStatKeys() {
    if (!keyboard) return;
    // Adding the index to Alpha1 relies on the digit key codes being consecutive.
    for (int i = 0; i < kUpgradeTypeCount; ++i)
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i)))
            ClickableButton::Press(gameController_, audio_Manager_, StatForKey(i));
}

void DeviceControls::RemapReferences(const engine::CloneMap& map) {
    map.Remap(referencesManager);
    map.Remap(joystick);
}

} // namespace polytank
