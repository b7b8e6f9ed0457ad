#pragma once
// Widgets the player can press: Button, Toggle, Slider. A selectable is interactable when its own
// flag is set and every CanvasGroup above it allows interaction. A non-interactable selectable
// still takes the pointer (nothing behind it is pressed) but ignores it, and shows its
// disabled tint.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class ToggleGroup;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() = default;
    /// Copies the authored state; the pressed state is not copied.
    Selectable(const Selectable& other);

    /// The graphic tinted by the selectable's state (usually the Image on the same object).
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    bool interactable() const { return interactable_; }
    /// Sets the own flag (parent groups still apply); the tint follows at once.
    void SetInteractable(bool value);
    /// Own flag and every parent CanvasGroup.
    bool IsInteractable() const;
    /// Held down by a pointer that went down on it while it was interactable.
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the state tint to targetGraphic (derived classes call it from their LateUpdate).
    void LateUpdate() override;
    void UpdateTint();

    bool interactable_ = true;
    bool pressed_ = false;
    int pressPointer_ = 0; // the pointer holding it down
};

class Button : public Selectable, public IPointerClickHandler {
    POLY_COMPONENT(Button)
public:
    Event<> onClick;
    /// Invokes onClick when the button is interactable and live.
    void OnPointerClick(PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
    POLY_COMPONENT(Toggle)
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    Graphic* graphic = nullptr; // the check mark, shown while on
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    /// Sets the state and notifies listeners when it changed. In a group that allows no
    /// switch-off, turning the only toggle that is on off is refused.
    void SetIsOn(bool value);
    /// Sets the state without notifying.
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

    /// The exclusive group this toggle belongs to (tabs), or nullptr.
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    ToggleGroup* group_ = nullptr;
};

/// Makes its toggles exclusive: turning one on turns the others off (each notifies).
class ToggleGroup : public Component {
    POLY_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false; // whether a click may turn the last toggle that is on off
    /// Whether any live toggle of the group is on.
    bool AnyTogglesOn() const;
    /// Live toggles of the group, in the order they joined.
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyOn(Toggle& on, bool notify);
    std::vector<Toggle*> toggles_;
};

class Slider : public Selectable, public IDragHandler {
    POLY_COMPONENT(Slider)
public:
    RectTransform* fillRect = nullptr;   // stretched from the left to the value's fraction
    RectTransform* handleRect = nullptr; // optional knob
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    /// Sets a bound; the value is clamped into the new range (notifying when it changed).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Clamped to [min, max] (rounded with wholeNumbers); notifies listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value's fraction of the range, 0 .. 1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screen);
    float minValue_ = 0.f, maxValue_ = 1.f, value_ = 0.f;
};

} // namespace engine
