#include "game/presentation/ParrotMovement.h"

namespace polytank {

void ParrotMovement::Awake() {
    // Filled in with the camera follow feature.
}

void ParrotMovement::LateUpdate() {
    // Filled in with the camera follow feature.
}

} // namespace polytank
