#include "game/arena/ShapeLogic.h"

#include "game/arena/Shapes_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/GameValues_Manager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace polytank {

void ShapeLogic::Awake() {
    gameValues_Manager = FindService<GameValues_Manager>(scene(), "GameValues_Manager");
    shapes_Manager = FindService<Shapes_Manager>(scene(), "Shapes_Manager");
    thisTransform = &transform();
    if (!thisMesh && thisTransform->childCount() > 0) thisMesh = thisTransform->GetChild(0);
    if (!thisRB) thisRB = GetComponent<engine::Rigidbody>();
    if (thisRB) thisRB->isKinematic = true;
    boost = startBoost;
}

void ShapeLogic::OnEnable() {
    SetRotation();
    RandomDirection();
}

void ShapeLogic::Update() {
    float dt = engine::Time::deltaTime();
    engine::Vector3 step = moveDirection * dt * speed * boost;
    if (gameValues_Manager) {
        // The step is still taken this frame; a new direction applies from the next one, so a
        // shape overshoots the bound by at most one step.
        const engine::Vector3& bounds = gameValues_Manager->SpawnBounds;
        engine::Vector3 next = thisTransform->position() + step;
        if (next.x >= bounds.x || next.x <= -bounds.x || next.z >= bounds.z || next.z <= -bounds.z)
            RandomDirection();
    }
    thisTransform->Translate(step, engine::Space::Self);
    if (thisMesh) thisMesh->Rotate(engine::Vec::up, rotationSpeed * dt, engine::Space::Self);
    timeCounter += dt;
    if (timeChange < timeCounter) RandomDirection();
}

void ShapeLogic::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Shape") || !shapes_Manager) return;
    engine::Vector3 n = thisTransform->position() - other.transform().position();
    n.y = 0.f;
    BoostSpeed(5.f);
    MoveAwayFromShape(n);
    auto it = shapes_Manager->ShapesValues.find(other.gameObject().name());
    if (it != shapes_Manager->ShapesValues.end() && it->second.shapeLogic)
        it->second.shapeLogic->MoveAwayFromShape(-n);
}

void ShapeLogic::BoostSpeed(float tempBoost) {
    StartRoutine("BoostSpeed_CR", BoostSpeed_CR(tempBoost));
}

engine::Routine ShapeLogic::BoostSpeed_CR(float tempBoost) {
    float t = 0.f;
    const float duration = 0.5f;
    // Each step advances by one frame's time but waits `delay`, so the decay is stepped and
    // lasts longer than `duration`; several boosts may overlap, the latest step wins.
    while (true) {
        t += engine::Time::deltaTime() / duration;
        boost = engine::Mathf::Lerp(tempBoost, startBoost, t);
        co_await engine::WaitSeconds{delay};
        if (t >= 1.f) break;
    }
}

void ShapeLogic::MoveAwayFromShape(engine::Vector3 direction) {
    direction.y = 0.f;
    // Two shapes at the same spot have no direction between them; pick one rather than drift NaN.
    if (engine::Vec::SqrMagnitude(direction) < 1e-12f) direction = engine::Vector3(1.f, 0.f, 0.f);
    moveDirection = engine::Vec::Normalized(direction) * engine::Random::Range(minForce, maxForce);
}

void ShapeLogic::SetRotation() {
    rotationSpeed = engine::Random::Range(rotationMinSpeed, rotationMaxSpeed);
}

void ShapeLogic::RandomDirection() {
    timeCounter = 0.f;
    timeChange = engine::Random::Range(minTimechange, maxtimeChange);
    float x = engine::Random::Range(-1.f, 1.f);
    float z = engine::Random::Range(-1.f, 1.f);
    moveDirection = engine::Vector3(x, 0.f, z);
}

void ShapeLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisMesh);
    map.Remap(thisRB);
}

} // namespace polytank
