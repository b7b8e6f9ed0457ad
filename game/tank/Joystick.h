#pragma once
// The full-screen touch area that hands each finger to one stick by the half of the screen
// where it first touched, so both sticks can be held at once.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace polytank {

class CustomJoystick;

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
    POLY_COMPONENT(Joystick)
public:
    CustomJoystick* joystickMovement = nullptr;
    CustomJoystick* joystickShoot = nullptr;
    float halfSize = 0; // half the touch area's width, canvas units

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};

} // namespace polytank
