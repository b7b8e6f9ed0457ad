#pragma once
// A shape's drift and spin, speed boosts after hits and shape-to-shape bounces.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class GameValues_Manager;
class Shapes_Manager;

class ShapeLogic : public engine::Component {
    POLY_COMPONENT(ShapeLogic)
public:
    GameValues_Manager* gameValues_Manager = nullptr;
    Shapes_Manager* shapes_Manager = nullptr;
    engine::Transform* thisTransform = nullptr;
    engine::Transform* thisMesh = nullptr; // the spinning mesh child
    engine::Rigidbody* thisRB = nullptr;
    engine::Vector3 moveDirection{0.f}; // drift direction and relative speed (y = 0)
    float boost = 1;
    float startBoost = 1;
    float speed = 0.5f; // units per second per unit of direction length
    float minForce = 1, maxForce = 2;
    float rotationSpeed = 0; // degrees per second
    float rotationMinSpeed = 10, rotationMaxSpeed = 50;
    float timeCounter = 0, timeChange = 0; // seconds
    float minTimechange = 1, maxtimeChange = 100;
    float delay = 0.1f; // seconds between boost decay steps

    void BoostSpeed(float tempBoost);
    engine::Routine BoostSpeed_CR(float tempBoost);
    void MoveAwayFromShape(engine::Vector3 direction);
    void SetRotation();
    void RandomDirection();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace polytank
