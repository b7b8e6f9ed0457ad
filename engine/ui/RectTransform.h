#pragma once
// Placement of a UI widget inside its parent's rectangle. The canonical state is anchors,
// pivot, anchored position and size delta; the transform's local position (the pivot relative
// to the parent's pivot, in canvas units) follows from them and setting it updates the
// anchored position. World positions of UI objects are screen pixels, origin bottom-left.

#include "engine/core/Transform.h"

namespace engine {

/// A rectangle in an object's local space: x, y of its lower-left corner relative to the pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Transform {
    POLY_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& p);
    void SetSizeDelta(const Vector2& s);
    /// Anchors both at `anchor`, pivot, size and position in one call (the common case).
    void Place(const Vector2& anchor, const Vector2& pivot, const Vector2& size, const Vector2& position);
    /// Stretches over the whole parent with the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// The rectangle in local units, relative to the pivot.
    UiRect rect() const;
    /// Rectangle in screen pixels (assumes no rotation).
    UiRect ScreenRect() const;
    /// Whether a screen point lies inside ScreenRect().
    bool ContainsScreenPoint(const Vector2& p) const;

    /// Recomputes the local position from the anchored position with the parent's current
    /// size (the UI layout pass calls this top-down every frame).
    void ApplyLayout();
    /// Overrides the size of a root rectangle (the canvas sets it from the screen).
    void SetRootSize(const Vector2& size);

protected:
    void LocalPositionChanged() override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.f};
    Vector2 sizeDelta_{100.f};
    Vector2 rootSize_{-1.f}; // >= 0 for canvas roots
};

} // namespace engine
