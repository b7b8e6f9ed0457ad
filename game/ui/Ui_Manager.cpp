#include "game/ui/Ui_Manager.h"

namespace polytank {

void Ui_Manager::GameOverBegin() {
    // Filled in with the game over feature.
}

} // namespace polytank
