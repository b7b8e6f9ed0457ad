#pragma once
// One on-screen stick: a fixed ring with a handle that follows its finger inside the ring and
// reports whether it is held, its offset, deflection (0 to 1) and angle.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
struct PointerEventData;
} // namespace engine

namespace polytank {

class CustomJoystick : public engine::Component {
    POLY_COMPONENT(CustomJoystick)
public:
    bool hasScaler = false; // the canvas is scaled: convert ring sizes between units
    engine::RectTransform* canvas_trans = nullptr;
    engine::RectTransform* joystick_trans = nullptr; // the ring
    engine::RectTransform* handlerTrans = nullptr;   // the handle
    bool isDraging = false;
    float radius = 0;              // half the ring's width, canvas units
    float realRadius = 0;          // the ring's radius, screen units
    float reduction = 0;           // 1 - canvas scale (with hasScaler)
    int dragFingerID = -2;         // owning pointer; -2 when free
    engine::Vector3 startPos{0.f}; // handle rest position, screen pixels

    /// Measures the ring (first frame).
    void Init();
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    bool HasFinger() const { return dragFingerID != -2; }
    bool CheckFingerID(int fingerID) const { return fingerID == dragFingerID; }
    /// Handle back to rest, no finger.
    void Reset();
    /// Deflection, 0 to 1.
    float GetInputValue() const;
    /// The handle's offset from rest (x, y), screen pixels.
    engine::Vector2 GetInputDirection() const;
    /// Clockwise angle from screen-up in degrees (right 90, down 180, left 270; rest 0).
    float GetInputAngles() const;
    /// Where the handle goes for a finger at `endPoint`.
    engine::Vector2 CalculateHandlerPosition(engine::Vector2 centerPoint, engine::Vector2 endPoint) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    /// Puts the handle where a finger at `screenPoint` holds it.
    void MoveHandle(const engine::Vector2& screenPoint);
    engine::Vector3 measuredRingPos_{0.f}; // the ring's screen position at the last Init
    bool measured_ = false;                // Init has run
};

} // namespace polytank
