#include "game/presentation/LookCamera.h"

namespace polytank {

void LookCamera::Awake() {
    // Filled in with the camera follow feature.
}

void LookCamera::Update() {
    // Filled in with the camera follow feature.
}

} // namespace polytank
