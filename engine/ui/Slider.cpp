/*
 * Turns numbers, fractions and pointer positions into one clamped value and shows it by moving the
 * anchors of a fill and a handle. Pointer input becomes a fraction, the fraction becomes a value,
 * and each setter ends in Set, which stores, redraws and then notifies. The range may run
 * backwards, with the minimum above the maximum.
 */
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
bool Finite(float v, const char* what, const GameObject& o) {
    if (std::isfinite(v)) return true;
    Log::Warning("ui", std::string("slider '") + o.name() + "' ignored a non-finite " + what);
    return false;
}
} // namespace

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN equals nothing, itself included, so once stored it would defeat the equality test below.
    if (!Finite(v, "value", gameObject())) return;
    v = Clamp(v);
    if (v == value_) {
        // The range may have moved under an unchanged value: 5 in 0..10 shows at 0.5, in 0..20 at
        // 0.25.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (!Finite(v, "minimum", gameObject())) return;
    minValue_ = wholeNumbers ? std::round(v) : v;
    // Re-clamps under the new bound: raising the minimum to 3 moves a value of 2 to 3 and
    // notifies.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!Finite(v, "maximum", gameObject())) return;
    maxValue_ = wholeNumbers ? std::round(v) : v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.f;
    // For a range of 10 down to 0 both differences are negative: 8 gives -2 / -10 = 0.2.
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    if (!Finite(t, "fraction", gameObject())) return;
    Set(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t)), true);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) fillRect->SetAnchors(Vector2(0.f), Vector2(t, 1.f));
    if (handleRect) handleRect->SetAnchors(Vector2(t, 0.f), Vector2(t, 1.f));
}

void Slider::SetFromPointer(const Vector2& screen) {
    // The value follows the pointer across the area the knob (or the fill) travels in.
    const RectTransform* area = nullptr;
    if (handleRect) area = AsRect(handleRect->parent());
    if (!area && fillRect) area = AsRect(fillRect->parent());
    if (!area) area = AsRect(&transform());
    if (!area) return;
    const UiRect r = area->ScreenRect();
    if (r.width <= 0.f) return;
    // An area at x 100, 200 wide, maps 150 to 0.25; positions past either end are clamped to it.
    SetNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Picks up a fillRect or handleRect assigned since the last Set.
    UpdateVisuals();
}

} // namespace engine
