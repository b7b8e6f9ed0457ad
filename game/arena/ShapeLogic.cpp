#include "game/arena/ShapeLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/physics/Rigidbody.h"

namespace polytank {

void ShapeLogic::Awake() {
    // Filled in with the shapes feature.
}

void ShapeLogic::OnEnable() {
    // Filled in with the shapes feature.
}

void ShapeLogic::Update() {
    // Filled in with the shapes feature.
}

void ShapeLogic::OnTriggerEnter(engine::Collider&) {
    // Filled in with the shapes feature.
}

void ShapeLogic::BoostSpeed(float) {
    // Filled in with the shapes feature.
}

engine::Routine ShapeLogic::BoostSpeed_CR(float) {
    // Filled in with the shapes feature.
    co_return;
}

void ShapeLogic::MoveAwayFromShape(engine::Vector3) {
    // Filled in with the shapes feature.
}

void ShapeLogic::SetRotation() {
    // Filled in with the shapes feature.
}

void ShapeLogic::RandomDirection() {
    // Filled in with the shapes feature.
}

void ShapeLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisMesh);
    map.Remap(thisRB);
}

} // namespace polytank
