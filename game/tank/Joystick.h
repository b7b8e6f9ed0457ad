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
    float halfSize = 0; // screen x dividing the two halves, pixels
    /// The mouse is the desktop controls' to read; on desktop its presses do not grab a stick.
    bool ignoreMouse = false;
    static constexpr int kMousePointer = -1;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    void MeasureHalf();
};

} // namespace polytank
