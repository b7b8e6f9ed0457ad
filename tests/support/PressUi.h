#pragma once
// Presses widgets the way a pointer's click does, for tests that drive screens without a
// pointer.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace testsupport {

inline void Press(engine::Button& button) {
    engine::PointerEventData e;
    button.OnPointerClick(e);
}

inline void Click(engine::Toggle& toggle) {
    engine::PointerEventData e;
    toggle.OnPointerClick(e);
}

} // namespace testsupport
