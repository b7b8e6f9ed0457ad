#include "game/tank/CustomJoystick.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace polytank {

void CustomJoystick::Start() {
    Init();
}

void CustomJoystick::Init() {
    // Filled in with the joystick feature.
}

void CustomJoystick::OnPointerDown(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void CustomJoystick::OnDrag(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void CustomJoystick::OnPointerUp(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

void CustomJoystick::Reset() {
    // Filled in with the joystick feature.
    isDraging = false;
    dragFingerID = -2;
}

float CustomJoystick::GetInputValue() const {
    // Filled in with the joystick feature.
    return 0.f;
}

engine::Vector2 CustomJoystick::GetInputDirection() const {
    // Filled in with the joystick feature.
    return engine::Vector2(0.f);
}

float CustomJoystick::GetInputAngles() const {
    // Filled in with the joystick feature.
    return 0.f;
}

engine::Vector2 CustomJoystick::CalculateHandlerPosition(engine::Vector2, engine::Vector2 endPoint) const {
    // Filled in with the joystick feature.
    return endPoint;
}

void CustomJoystick::RemapReferences(const engine::CloneMap& map) {
    map.Remap(canvas_trans);
    map.Remap(joystick_trans);
    map.Remap(handlerTrans);
}

} // namespace polytank
