#include "game/arena/Drift.h"

#include "engine/core/Random.h"

namespace polytank {

void Drift::SetRotation() {
    rotationSpeed = engine::Random::Range(rotationMinSpeed, rotationMaxSpeed);
}

void Drift::RandomDirection() {
    timeCounter = 0.f;
    timeChange = engine::Random::Range(minTimechange, maxtimeChange);
    float x = engine::Random::Range(-1.f, 1.f);
    float z = engine::Random::Range(-1.f, 1.f);
    moveDirection = engine::Vector3(x, 0.f, z);
}

void Drift::MoveAwayFromShape(engine::Vector3 direction) {
    direction.y = 0.f;
    // Two drifters at one spot have no direction between them; pick one rather than drift NaN.
    if (engine::Vec::SqrMagnitude(direction) < 1e-12f) direction = engine::Vector3(1.f, 0.f, 0.f);
    moveDirection = engine::Vec::Normalized(direction) * engine::Random::Range(minForce, maxForce);
}

} // namespace polytank
