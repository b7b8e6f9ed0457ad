#include "game/tank/ClickableButton.h"

#include "game/core/GameController.h"
#include "game/presentation/Audio_Manager.h"

namespace polytank {

void ClickableButton::Awake() {
    // Filled in with the joystick feature.
}

void ClickableButton::OnPointerDown(engine::PointerEventData&) {
    // Filled in with the joystick feature.
}

} // namespace polytank
