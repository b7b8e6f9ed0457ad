#pragma once
// A multiplayer shape's spin. It never drifts: its position belongs to the world authority.

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class MPShapeLogic : public engine::Component {
    POLY_COMPONENT(MPShapeLogic)
public:
    engine::Transform* thisTransform = nullptr;
    engine::Transform* thisMesh = nullptr; // the spinning first child
    engine::Rigidbody* thisRB = nullptr;   // kinematic
    float rotationSpeed = 0;               // degrees per second, drawn when enabled
    float rotationMinSpeed = 10;
    float rotationMaxSpeed = 50;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace polytank
