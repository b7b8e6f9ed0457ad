/*
 * Holds an on/off state, shows it through the alpha of a graphic, and works with a group to keep
 * one toggle chosen. Clicks and setters meet in Set, which may refuse a switch-off, then stores,
 * redraws, has the group turn the others off, and last invokes the listeners. A toggle is in its
 * group's list while enabled.
 */
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), graphic(other.graphic), onValueChanged(other.onValueChanged), isOn_(other.isOn_),
      group_(other.group_) {}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) {
        ShowGraphic();
        return;
    }
    // Outside an active group, or while itself inactive, the toggle acts alone.
    const bool grouped = group_ && group_->isActiveAndEnabled() && isActiveAndEnabled();
    // A tab strip keeps one tab chosen: the chosen one cannot be switched off by itself.
    if (!value && grouped && !group_->allowSwitchOff) {
        bool anotherOn = false;
        for (Toggle* t : group_->toggles())
            anotherOn = anotherOn || (t != this && t->isOn_);
        if (!anotherOn) return;
    }
    // Stored before NotifyOn: switching a sibling off calls that sibling's Set, which must find
    // this toggle already on or it would refuse.
    isOn_ = value;
    ShowGraphic();
    if (isOn_ && grouped) group_->NotifyOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetStateAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    map.Remap(group_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_) return;
    if (group_ && isActiveAndEnabled()) group_->Unregister(*this);
    group_ = group;
    // An inactive toggle waits for OnEnable to register; Register ignores a second entry.
    if (group_ && isActiveAndEnabled()) group_->Register(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->Unregister(*this);
}

} // namespace engine
