#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    auto it = std::find(toggles_.begin(), toggles_.end(), &t);
    if (it != toggles_.end()) toggles_.erase(it);
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    // Index loop: a listener of a toggle turning off may switch toggles of this group off,
    // which unregisters them.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        if (t != &on && t->isOn()) t->Set(false, notify);
    }
}

} // namespace engine
