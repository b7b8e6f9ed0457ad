#pragma once
// A gem's drift and spin, its bounces and its pickup by the player's tank.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class GameValues_Manager;
class GameUi_Manager;
class Shapes_Manager;
class Diamonds_Manager;
class Particles_Manager;
class Audio_Manager;

class DiamondLogic : public engine::Component {
    POLY_COMPONENT(DiamondLogic)
public:
    GameValues_Manager* gameValues_Manager = nullptr;
    GameUi_Manager* gameUi_Manager = nullptr;
    Shapes_Manager* shapes_Manager = nullptr;
    Diamonds_Manager* diamonds_Manager = nullptr;
    Particles_Manager* particles_Manager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    engine::GameObject* thisGO = nullptr;
    engine::Transform* thisTransform = nullptr;
    engine::Rigidbody* thisRB = nullptr;
    engine::Vector3 moveDirection{0.f};
    float boost = 1, startBoost = 1;
    float speed = 1;
    float minForce = 1, maxForce = 2;
    float rotationSpeed = 0; // degrees per second
    float rotationMinSpeed = 40, rotationMaxSpeed = 80;
    float timeCounter = 0, timeChange = 0;
    float minTimechange = 1, maxtimeChange = 100;

    void SetRotation();
    void RandomDirection();
    void MoveAwayFromShape(engine::Vector3 direction);
    void BoostSpeed(float tempBoost);
    engine::Routine BoostSpeed_CR(float tempBoost);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace polytank
