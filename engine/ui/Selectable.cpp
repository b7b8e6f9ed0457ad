/*
 * Tracks whether a widget is pressed and may be used, and shows this as a tint on its target
 * graphic. Pointer events and SetInteractable change the state and then call UpdateTint, which
 * picks the colour. Button adds a click event behind the same interactable check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other), targetGraphic(other.targetGraphic), normalColor(other.normalColor),
      pressedColor(other.pressedColor), disabledColor(other.disabledColor),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pressPointer_ = e.pointerId;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not checked here, so a press still ends if a parent group blocked
    // interaction meanwhile.
    if (!pressed_ || e.pointerId != pressPointer_) return;
    pressed_ = false;
    UpdateTint();
}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    // Removes the state colour, since LateUpdate no longer maintains it.
    if (targetGraphic) targetGraphic->SetTint(Color::white());
}

void Selectable::LateUpdate() {
    UpdateTint();
}

// The disabled colour takes precedence over the pressed one.
void Selectable::UpdateTint() {
    if (!targetGraphic) return;
    // Parent groups can change without telling us, so the tint is re-derived every frame.
    const Color& c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    targetGraphic->SetTint(c);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
