#pragma once
// Widgets the player can press: Button, Toggle, Slider. A selectable is interactable when its own
// flag is set and every CanvasGroup above it allows interaction.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// The graphic tinted by the selectable's state (usually the Image on the same object).
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Own flag and every parent CanvasGroup.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    bool interactable_ = true;
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
    POLY_COMPONENT(Button)
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
    POLY_COMPONENT(Toggle)
public:
    Graphic* graphic = nullptr; // the check mark, shown while on
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    /// Sets the state and notifies listeners when it changed.
    void SetIsOn(bool value);
    /// Sets the state without notifying.
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool isOn_ = true;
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
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Clamped to [min, max] (rounded with wholeNumbers); notifies listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void LateUpdate() override;

private:
    void SetFromPointer(const Vector2& screen);
    float minValue_ = 0.f, maxValue_ = 1.f, value_ = 0.f;
};

} // namespace engine
