/*
 * Turns the shape's mesh about its own up axis, at a random speed drawn on enabling and scaled by
 * frame time. Awake fills in the mesh and body if they were not set.
 */
#include "game/multiplayer/MPShapeLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace polytank {

void MPShapeLogic::Awake() {
    thisTransform = &transform();
    if (!thisMesh && thisTransform->childCount() > 0) thisMesh = thisTransform->GetChild(0);
    if (!thisRB) thisRB = GetComponent<engine::Rigidbody>();
    if (thisRB) thisRB->SetKinematic(true);
}

void MPShapeLogic::OnEnable() {
    rotationSpeed = engine::Random::Range(rotationMinSpeed, rotationMaxSpeed);
}

void MPShapeLogic::Update() {
    // At 30 degrees per second, a 0.02 second frame turns the mesh 0.6 degrees.
    if (thisMesh)
        thisMesh->Rotate(engine::Vec::up, rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

void MPShapeLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisMesh);
    map.Remap(thisRB);
}

} // namespace polytank
