// Placeholder until the widget tree lands: widgets hold their state, nothing is routed.
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiWorld.h"

#include <map>
#include <memory>

namespace engine {

UiWorld::UiWorld() = default;
UiWorld::~UiWorld() = default;
void UiWorld::Layout(int, int) {}
void UiWorld::PointerDown(int, const Vector2&) {}
void UiWorld::PointerMove(int, const Vector2&) {}
void UiWorld::PointerUp(int, const Vector2&) {}
// Reports no hit for any position, so callers must accept null.
GameObject* UiWorld::Raycast(const Vector2&) const { return nullptr; }
void UiWorld::Add(Canvas&) {}
void UiWorld::Remove(Canvas&) {}
void UiWorld::Add(Graphic&) {}
void UiWorld::Remove(Graphic&) {}

// Null when the object has a plain Transform, so callers must check.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
void Graphic::OnEnable() {}
void Graphic::OnDisable() {}
void Canvas::ApplyScreen(int, int) {}
void Canvas::OnEnable() {}
void Canvas::OnDisable() {}

void Selectable::SetInteractable(bool v) { interactable_ = v; }
bool Selectable::IsInteractable() const { return interactable_; }
void Selectable::OnPointerDown(PointerEventData&) {}
void Selectable::OnPointerUp(PointerEventData&) {}
void Selectable::RemapReferences(const CloneMap&) {}
void Button::OnPointerClick(PointerEventData&) { onClick.Invoke(); }
void Toggle::SetIsOn(bool v) {
    // An unchanged value stops here, which also ends the recursion when a listener sets the same
    // value again.
    if (v == isOn_) return;
    isOn_ = v;
    onValueChanged.Invoke(v);
}
void Toggle::SetIsOnWithoutNotify(bool v) { isOn_ = v; }
// Goes through SetIsOn, so a click reaches the listeners.
void Toggle::OnPointerClick(PointerEventData&) { SetIsOn(!isOn_); }
void Toggle::RemapReferences(const CloneMap&) {}
void Slider::SetMinValue(float v) { minValue_ = v; }
void Slider::SetMaxValue(float v) { maxValue_ = v; }
void Slider::SetValue(float v) { value_ = v; }
void Slider::SetValueWithoutNotify(float v) { value_ = v; }
// Value 5 in 0..10 gives 0.5. An empty or reversed range gives 0, which avoids a division by zero;
// a value outside the range gives a fraction outside 0..1, such as 1.5 for 15.
float Slider::normalizedValue() const { return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.f; }
void Slider::OnPointerDown(PointerEventData&) {}
void Slider::OnDrag(PointerEventData&) {}
void Slider::RemapReferences(const CloneMap&) {}
void Slider::LateUpdate() {}
void Slider::SetFromPointer(const Vector2&) {}

void RectTransform::SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
void RectTransform::SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
void RectTransform::SetAnchors(const Vector2& a, const Vector2& b) { anchorMin_ = a; anchorMax_ = b; }
void RectTransform::SetPivot(const Vector2& v) { pivot_ = v; }
void RectTransform::SetAnchoredPosition(const Vector2& p) { anchoredPosition_ = p; }
void RectTransform::SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
void RectTransform::Place(const Vector2& a, const Vector2& p, const Vector2& s, const Vector2& pos) {
    // Both anchors on one point leave no stretch, so sizeDelta is the full size.
    anchorMin_ = anchorMax_ = a;
    pivot_ = p;
    sizeDelta_ = s;
    anchoredPosition_ = pos;
}
void RectTransform::Stretch(float, float, float, float) {}
// The rectangle is relative to the pivot: size 100x40 with pivot (0.5, 0.5) gives {-50, -20, 100,
// 40}. Anchors play no part.
UiRect RectTransform::rect() const { return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y}; }
UiRect RectTransform::ScreenRect() const { return rect(); }
bool RectTransform::ContainsScreenPoint(const Vector2&) const { return false; }
void RectTransform::ApplyLayout() {}
void RectTransform::SetRootSize(const Vector2& s) { rootSize_ = s; }
void RectTransform::LocalPositionChanged() {}
Vector2 RectTransform::ParentSize() const { return {}; }
Vector2 RectTransform::AnchorReference() const { return {}; }

namespace SpriteLibrary {
// Built on first use, so it is ready even for calls made during static initialisation. unique_ptr
// keeps each Sprite at one address as the map grows.
static std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& All() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> all;
    return all;
}
Sprite& Create(std::string_view name, int w, int h) {
    auto& slot = All()[std::string(name)];
    // A known name reuses its Sprite, so pointers handed out earlier see the new size and cleared
    // pixels.
    if (!slot) slot = std::make_unique<Sprite>();
    slot->name = std::string(name);
    slot->width = w;
    slot->height = h;
    // Widened before multiplying, since a product of two ints could overflow.
    slot->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    // The field starts at 1, so a new sprite leaves with version 2.
    ++slot->version;
    return *slot;
}
Sprite* Find(std::string_view name) {
    // std::less<> lets the map compare a string_view directly, without building a string.
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.get();
}
} // namespace SpriteLibrary

} // namespace engine
