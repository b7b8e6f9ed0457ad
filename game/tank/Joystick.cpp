#include "game/tank/Joystick.h"

#include "game/tank/CustomJoystick.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void Joystick::Start() {
    // Filled in with the joystick feature.
}

void Joystick::OnPointerDown(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void Joystick::OnPointerUp(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void Joystick::OnDrag(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void Joystick::RemapReferences(const engine::CloneMap& map) {
    map.Remap(joystickMovement);
    map.Remap(joystickShoot);
}

} // namespace polytank
