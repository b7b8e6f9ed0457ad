#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiWorld.h"

#include <algorithm>
#include <cstring>

namespace engine {

UiRect UiRect::Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_), sizeDelta_(other.sizeDelta_), rootSize_(other.rootSize_),
      clipChildren_(other.clipChildren_) {}

void RectTransform::SetAnchorMin(const Vector2& v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == pivot_) return;
    pivot_ = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    anchoredPosition_ = p;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(const Vector2& s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    ApplyLayout();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& pivot, const Vector2& size,
                          const Vector2& position) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = Vector2(0.f);
    anchorMax_ = Vector2(1.f);
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // The pivot sits between the margins in proportion to where it lies in the rectangle.
    anchoredPosition_ = {left * (1.f - pivot_.x) - right * pivot_.x,
                         bottom * (1.f - pivot_.y) - top * pivot_.y};
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 s = sizeDelta_;
    s[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(s);
}

void RectTransform::SetSize(const Vector2& size) {
    Vector2 parent = ParentSize();
    SetSizeDelta(size - parent * (anchorMax_ - anchorMin_));
}

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* p = AsRect(parent())) return p->rect().size();
    return Vector2(0.f);
}

UiRect RectTransform::ParentRect() const {
    if (const RectTransform* p = AsRect(parent())) return p->rect();
    return {};
}

UiRect RectTransform::rect() const {
    Vector2 size = isRoot() ? rootSize_ : ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::ScreenRect() const {
    const Vector3 pos = position();
    const Vector3 scale = lossyScale();
    const UiRect r = rect();
    UiRect s{pos.x + r.x * scale.x, pos.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
    // A mirrored scale flips the rectangle; keep width and height positive.
    if (s.width < 0.f) {
        s.x += s.width;
        s.width = -s.width;
    }
    if (s.height < 0.f) {
        s.y += s.height;
        s.height = -s.height;
    }
    return s;
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
    return ScreenRect().Contains(p);
}

Vector2 RectTransform::AnchorReference(const UiRect& parent) const {
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(parent.x, parent.y) + parent.size() * anchor;
}

void RectTransform::ApplyLayoutIn(const UiRect& parent) {
    if (isRoot()) return;
    Vector2 ref = AnchorReference(parent);
    Vector3 local{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition().z};
    if (local == localPosition()) return; // an unchanged layout must not dirty the subtree
    applyingLayout_ = true;
    SetLocalPosition(local);
    applyingLayout_ = false;
}

void RectTransform::ApplyLayout() {
    MarkLayoutChanged();
    ApplyLayoutIn(ParentRect());
}

void RectTransform::MarkLayoutChanged() {
    layoutPending_ = true;
    // Always from the parent: a rectangle flagged under its old parent still needs its new
    // ancestors flagged.
    for (Transform* t = parent(); t; t = t->parent()) {
        RectTransform* rt = AsRect(t);
        if (!rt) continue; // plain transforms are always walked through
        if (rt->layoutPending_) break;
        rt->layoutPending_ = true;
    }
}

void RectTransform::SetRootSize(const Vector2& size) {
    const Vector2 clamped(std::max(size.x, 0.f), std::max(size.y, 0.f));
    if (std::memcmp(&clamped, &rootSize_, sizeof clamped) == 0) return;
    rootSize_ = clamped;
    MarkLayoutChanged();
}

void RectTransform::RemapReferences(const CloneMap&) {
    // A copy joins its parent without a re-parent: the pass has to come down to it.
    MarkLayoutChanged();
}

void RectTransform::LocalPositionChanged() {
    if (applyingLayout_ || isRoot()) return;
    // The pass recomputes the local position from the anchored one, which need not give back
    // the same bits: it must come here as it always did.
    MarkLayoutChanged();
    // Whoever moved the local position (a tween, game code) moved the anchored position: the
    // next layout pass must keep the rectangle where it was put.
    Vector3 local = localPosition();
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::ParentChanged(bool worldPositionStays) {
    MarkLayoutChanged(); // a canvas root moved under another canvas is laid out there now
    if (worldPositionStays)
        LocalPositionChanged();
    else
        ApplyLayout(); // the anchored position now refers to the new parent
}

void RectTransform::OnDisable() {
    scene().ui().ForgetObject(gameObject());
}

} // namespace engine
