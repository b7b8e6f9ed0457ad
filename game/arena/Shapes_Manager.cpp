#include "game/arena/Shapes_Manager.h"

#include "game/core/GameValues_Manager.h"

namespace polytank {

void Shapes_Manager::Awake() {
    // Filled in with the shapes feature.
}

void Shapes_Manager::InitSpawnShapes() {
    // Filled in with the shapes feature.
}

void Shapes_Manager::SetShape(engine::GameObject&) {
    // Filled in with the shapes feature.
}

void Shapes_Manager::MPInitSpawnShapes(const ServerShape&) {
    // Filled in with the multiplayer world feature.
}

} // namespace polytank
