#include "game/arena/DiamondLogic.h"

namespace polytank {

void DiamondLogic::Awake() {
    // Filled in with the diamonds feature.
}

void DiamondLogic::OnEnable() {
    // Filled in with the diamonds feature.
}

void DiamondLogic::Update() {
    // Filled in with the diamonds feature.
}

void DiamondLogic::OnTriggerEnter(engine::Collider&) {
    // Filled in with the diamonds feature.
}

void DiamondLogic::SetRotation() {
    // Filled in with the diamonds feature.
}

void DiamondLogic::RandomDirection() {
    // Filled in with the diamonds feature.
}

void DiamondLogic::MoveAwayFromShape(engine::Vector3) {
    // Filled in with the diamonds feature.
}

void DiamondLogic::BoostSpeed(float) {
    // Filled in with the diamonds feature.
}

engine::Routine DiamondLogic::BoostSpeed_CR(float) {
    // Filled in with the diamonds feature.
    co_return;
}

} // namespace polytank
