#include "game/presentation/MaterialAnimation.h"

namespace polytank {

void MaterialAnimation::Start() {
    // Filled in with the camera follow feature.
}

} // namespace polytank
