#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging (with a little
// inertia) and by the mouse wheel while the pointer is over it, clamped so the content never
// leaves a gap at its edges. The viewport clips what it shows and what pointers can hit.
// Content taller (or wider) than the viewport scrolls; smaller content rests at the top (left).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    POLY_COMPONENT(ScrollRect)
public:
    RectTransform* content = nullptr;  // moved by scrolling; usually a child of the viewport
    RectTransform* viewport = nullptr; // nullptr uses this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second of coasting
    float scrollSensitivity = 60.f;  // canvas units per wheel notch
    Event<Vector2> onValueChanged;   // normalized position after it changed

    /// Scroll position per axis: 0 = left / bottom, 1 = right / top (1 on an axis that cannot scroll).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    /// Coasting speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.f); }
    /// Moves the content by `delta` canvas units on the enabled axes and clamps it.
    void ScrollBy(const Vector2& delta);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    /// Offset (content units) that brings the content back inside the viewport's bounds.
    Vector2 ClampOffset() const;
    float UnitsPerPixel() const;
    void Clamp();
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 velocity_{0.f};
    Vector2 lastPosition_{0.f}; // content anchored position at the previous LateUpdate
    Vector2 lastNormalized_{-1.f};
};

} // namespace engine
