/*
 * Routes touches to two sticks. A press picks a stick by screen half, and from then on drags and
 * releases follow the pointer ID that the stick recorded, not the position.
 */
#include "game/tank/Joystick.h"

#include "game/tank/CustomJoystick.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/RectTransform.h"

namespace polytank {

void Joystick::Start() {
    MeasureHalf();
}

void Joystick::MeasureHalf() {
    // Compared with touch positions, so kept in screen pixels: the canvas's own units differ
    // from pixels whenever the canvas is scaled to the window.
    if (auto* rt = engine::AsRect(&transform())) {
        // With a left edge at 0 and a width of 1920, the divide sits at 960.
        const engine::UiRect r = rt->ScreenRect();
        halfSize = r.x + r.width * 0.5f;
    }
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (ignoreMouse && eventData.pointerId == kMousePointer) return;
    if (!joystickMovement || !joystickShoot) return;
    // Measured again on each press, so a window resized since Start still splits in the middle.
    MeasureHalf();
    const int p = eventData.pointerId;
    const float x = eventData.position.x;
    // A stick already held refuses a second finger, and a pointer holding one stick cannot take
    // the other. A press exactly on the divide goes to the shooting stick.
    if (!joystickMovement->HasFinger() && !joystickShoot->CheckFingerID(p) && x < halfSize) {
        joystickMovement->OnPointerDown(eventData);
        return;
    }
    if (!joystickShoot->HasFinger() && !joystickMovement->CheckFingerID(p) && x >= halfSize)
        joystickShoot->OnPointerDown(eventData);
}

// Matching by owner lets a finger that has crossed the middle still release the stick it took.
void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (!joystickMovement || !joystickShoot) return;
    if (joystickMovement->CheckFingerID(eventData.pointerId))
        joystickMovement->OnPointerUp(eventData);
    else if (joystickShoot->CheckFingerID(eventData.pointerId))
        joystickShoot->OnPointerUp(eventData);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!joystickMovement || !joystickShoot) return;
    if (joystickMovement->CheckFingerID(eventData.pointerId))
        joystickMovement->OnDrag(eventData);
    else if (joystickShoot->CheckFingerID(eventData.pointerId))
        joystickShoot->OnDrag(eventData);
}

void Joystick::RemapReferences(const engine::CloneMap& map) {
    map.Remap(joystickMovement);
    map.Remap(joystickShoot);
}

} // namespace polytank
