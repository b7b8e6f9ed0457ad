#include "game/multiplayer/MPUi_Manager.h"

namespace polytank {

void MPUi_Manager::GameOverBegin() {
    // Filled in with the multiplayer screens feature.
}

} // namespace polytank
