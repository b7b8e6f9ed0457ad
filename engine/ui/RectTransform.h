#pragma once
// Placement of a UI widget inside its parent's rectangle. The canonical state is anchors,
// pivot, anchored position and size delta; the transform's local position (the pivot relative
// to the parent's pivot, in canvas units) follows from them and setting it updates the
// anchored position. World positions of UI objects are screen pixels, origin bottom-left.

#include "engine/core/Transform.h"

namespace engine {

class CanvasGroup;
class Graphic;

/// A rectangle in an object's local space: x, y of its lower-left corner relative to the pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    /// Half-open containment: [x, xMax) x [y, yMax).
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool Overlaps(const UiRect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    /// The common part of two rectangles (zero-sized when they do not overlap).
    UiRect Intersect(const UiRect& o) const;
};

class RectTransform : public Transform {
    POLY_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { MarkRect(); }
    /// Copies the authored placement; registrations of the original (graphics, groups) are not copied.
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// Pivot relative to the anchor reference point, in the parent's units.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// Size minus the anchors' span of the parent, in the parent's units.
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Each setter updates this rectangle's local position at once; children follow at the next
    // layout pass.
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
    /// Sets the size along one axis in local units, keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Sets both sizes in local units, keeping the anchors.
    void SetSize(const Vector2& size);

    /// The rectangle in local units, relative to the pivot.
    UiRect rect() const;
    /// Size of rect(), in local units.
    Vector2 size() const { return rect().size(); }
    /// Rectangle in screen pixels (assumes no rotation).
    UiRect ScreenRect() const;
    /// Whether a screen point lies inside ScreenRect().
    bool ContainsScreenPoint(const Vector2& p) const;

    /// The live CanvasGroup on this object, or nullptr.
    const CanvasGroup* liveCanvasGroup() const { return group_; }

    /// Whether the children are clipped to this rectangle when drawn and hit (scroll viewports).
    bool clipChildren() const { return clipChildren_; }
    void SetClipChildren(bool value) { clipChildren_ = value; }

    /// Recomputes the local position from the anchored position with the parent's current
    /// size (the UI layout pass does this top-down for the rectangles whose parent changed).
    void ApplyLayout();
    /// Overrides the size of a root rectangle (the canvas sets it from the screen).
    void SetRootSize(const Vector2& size);
    bool isRoot() const { return rootSize_.x >= 0.f; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void LocalPositionChanged() override;
    void ParentChanged(bool worldPositionStays) override;
    void OnDisable() override;

private:
    friend class UiWorld;
    friend class Graphic;
    friend class CanvasGroup;

    Vector2 ParentSize() const;
    /// The anchor reference point for a parent rectangle of `parent` (relative to its pivot).
    Vector2 AnchorReference(const UiRect& parent) const;
    UiRect ParentRect() const;
    /// ApplyLayout with the parent's rectangle already known (the layout pass walks top-down).
    void ApplyLayoutIn(const UiRect& parent);
    /// Tells the layout pass to come down to this rectangle next time: its placement, its size
    /// or its parent changed. Ancestors are flagged up to the first one already flagged.
    void MarkLayoutChanged();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.f};
    Vector2 sizeDelta_{100.f};
    Vector2 rootSize_{-1.f}; // >= 0 for canvas roots
    bool clipChildren_ = false;
    bool applyingLayout_ = false; // our own SetLocalPosition must not rewrite the anchored position
    // The layout pass skips a subtree whose root is not flagged and whose parent rectangle is
    // the one it was laid out in last time: nothing there can have moved.
    bool layoutPending_ = true; // this rectangle, or one below it, changed since the last pass
    bool laidOut_ = false;      // laidOutIn_ holds the parent rectangle of the last pass
    UiRect laidOutIn_{};

    // Live UI components on this object, kept here so the draw and hit passes need no lookups.
    Graphic* graphics_ = nullptr; // intrusive list through Graphic::nextOnObject_
    CanvasGroup* group_ = nullptr;
};

/// The RectTransform of `t`, or nullptr for a plain Transform.
inline RectTransform* AsRect(Transform* t) {
    return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRect(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
}

} // namespace engine
