#include "game/presentation/LookAtTargetUi.h"

namespace polytank {

void LookAtTargetUi::OnEnable() {
    // Filled in with the camera follow feature.
}

void LookAtTargetUi::OnDisable() {
    // Filled in with the camera follow feature.
}

} // namespace polytank
