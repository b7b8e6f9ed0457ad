#include "game/arena/Diamonds_Manager.h"

#include "game/core/GameValues_Manager.h"

namespace polytank {

void Diamonds_Manager::Awake() {
    // Filled in with the diamonds feature.
}

void Diamonds_Manager::InitDiamonds() {
    // Filled in with the diamonds feature.
}

void Diamonds_Manager::SetDiamond(engine::GameObject&) {
    // Filled in with the diamonds feature.
}

void Diamonds_Manager::MPInitDiamonds(const ServerDiamond&) {
    // Filled in with the multiplayer world feature.
}

} // namespace polytank
