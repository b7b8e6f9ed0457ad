/*
 * Scrolls a content rectangle within a viewport by changing its anchored position. Drag events and
 * the wheel go through ScrollBy, which clamps after each move, while LateUpdate measures the drag
 * speed, coasts after release and reports changes. Edges are compared in screen pixels and then
 * converted to canvas units by UnitsPerPixel. Listeners are notified from LateUpdate alone, so a
 * position set in code is reported at the next one.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kStopSpeed = 1.f; // canvas units per second below which coasting ends
}

RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport : AsRect(&transform());
}

// Uses the scale of the content's parent, because anchored positions are in the parent's units: at
// scale 2, one pixel is 0.5 units. The x scale serves both axes, and a zero scale falls back to 1.
float ScrollRect::UnitsPerPixel() const {
    const Transform* parent = content ? content->parent() : nullptr;
    const float pixels = parent ? std::fabs(parent->lossyScale().x) : 1.f;
    return pixels > 0.f ? 1.f / pixels : 1.f;
}

// Zero on an axis means no correction is needed. With the viewport spanning x 100 to 300 and the
// content 120 to 500, the left gap gives -20 pixels, or -10 units at scale 2.
Vector2 ScrollRect::ClampOffset() const {
    const RectTransform* view = ViewRect();
    if (!content || !view) return Vector2(0.f);
    const UiRect v = view->ScreenRect(), c = content->ScreenRect();
    Vector2 px{0.f};
    if (horizontal) {
        if (c.width <= v.width || c.x > v.x)
            px.x = v.x - c.x; // rest at (or come back to) the left edge
        else if (c.xMax() < v.xMax())
            px.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= v.height || c.yMax() < v.yMax())
            px.y = v.yMax() - c.yMax(); // rest at (or come back to) the top edge
        else if (c.y > v.y)
            px.y = v.y - c.y;
    }
    return px * UnitsPerPixel();
}

void ScrollRect::Clamp() {
    const Vector2 off = ClampOffset();
    if (off == Vector2(0.f)) return;
    content->SetAnchoredPosition(content->anchoredPosition() + off);
    // Only the corrected axis loses its speed, so coasting can go on along the other one.
    if (off.x != 0.f) velocity_.x = 0.f;
    if (off.y != 0.f) velocity_.y = 0.f;
}

void ScrollRect::ScrollBy(const Vector2& delta) {
    if (!content) return;
    const Vector2 d{horizontal ? delta.x : 0.f, vertical ? delta.y : 0.f};
    if (d == Vector2(0.f)) return;
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    Clamp();
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!content || !view) return {0.f, 1.f};
    const UiRect v = view->ScreenRect(), c = content->ScreenRect();
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    // With 200 pixels hidden and the content's left edge 50 pixels left of the viewport's, x is
    // 0.25. An axis with nothing hidden reports its resting edge: 0 for left, 1 for top.
    return {hiddenX > 0.f ? Mathf::Clamp01((v.x - c.x) / hiddenX) : 0.f,
            hiddenY > 0.f ? Mathf::Clamp01((v.y - c.y) / hiddenY) : 1.f};
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    const RectTransform* view = ViewRect();
    if (!content || !view || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const UiRect v = view->ScreenRect(), c = content->ScreenRect();
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    Vector2 px{0.f};
    // Inverts normalizedPosition: finds where the content's left edge belongs and subtracts where
    // it is now.
    if (hiddenX > 0.f) px.x = (v.x - Mathf::Clamp01(p.x) * hiddenX) - c.x;
    if (hiddenY > 0.f) px.y = (v.y - Mathf::Clamp01(p.y) * hiddenY) - c.y;
    content->SetAnchoredPosition(content->anchoredPosition() + px * UnitsPerPixel());
    velocity_ = Vector2(0.f);
    Clamp();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (dragging_ || !isActiveAndEnabled()) return; // a second finger does not take over
    dragging_ = true;
    dragPointer_ = e.pointerId;
    velocity_ = Vector2(0.f);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    ScrollBy(e.delta * UnitsPerPixel());
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

void ScrollRect::OnEnable() {
    if (RectTransform* view = ViewRect()) view->SetClipChildren(true);
    dragging_ = false;
    velocity_ = Vector2(0.f);
    // Starts the speed measurement from the current position, so movement made while disabled does
    // not count as a fling.
    if (content) lastPosition_ = content->anchoredPosition();
}

void ScrollRect::LateUpdate() {
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    view->SetClipChildren(true); // the viewport may have been assigned after we went live
    const float dt = scene().clock().deltaTime;

    const float wheel = Input::State().mouseScroll;
    if (wheel != 0.f && Input::mousePresent()) {
        GameObject* over = scene().ui().Raycast(Input::mousePosition());
        if (over && over->transform().IsChildOf(transform())) {
            // Drops any coasting first, so the content does not glide on after a wheel step.
            velocity_ = Vector2(0.f);
            // A positive wheel value moves the content down, towards its top edge; the horizontal
            // axis gets the wheel only when vertical scrolling is off.
            ScrollBy(vertical ? Vector2(0.f, -wheel * scrollSensitivity)
                              : Vector2(wheel * scrollSensitivity, 0.f));
        }
    }

    const Vector2 position = content->anchoredPosition();
    if (dragging_) {
        if (dt > 0.f) {
            const Vector2 measured = (position - lastPosition_) / dt;
            // Smooths the speed over several frames: at dt 0.02 it moves 20% of the way to the
            // measured value, and from 0.1 upwards it takes that value outright.
            velocity_ += (measured - velocity_) * std::min(1.f, dt * 10.f);
        }
    } else if (inertia && velocity_ != Vector2(0.f) && dt > 0.f) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a
        // second leaves about 37% of the speed.
        velocity_ *= std::pow(Mathf::Clamp01(decelerationRate), dt);
        if (std::fabs(velocity_.x) < kStopSpeed) velocity_.x = 0.f;
        if (std::fabs(velocity_.y) < kStopSpeed) velocity_.y = 0.f;
        ScrollBy(velocity_ * dt);
    } else if (!inertia) {
        velocity_ = Vector2(0.f);
    }
    Clamp(); // the content may have changed size or been swapped
    // Read after the clamp, so edge corrections are not measured as drag movement next frame.
    lastPosition_ = content->anchoredPosition();

    const Vector2 n = normalizedPosition();
    // lastNormalized_ starts at -1, outside the 0 to 1 range, so the first update always notifies.
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

} // namespace engine
