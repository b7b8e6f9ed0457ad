/*
 * Declares the component that drives one gem, keeping its motion state in a Drift and passing the
 * drawing of spin and direction on to it. The links to the managers and to the gem's own parts
 * start null and are filled in Awake, which must run before Update uses thisTransform unchecked.
 */
#pragma once
// A gem's drift and spin, its bounces and its pickup by the player's tank.

#include "game/arena/Drift.h"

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
    // A drawn spin of 60 turns the gem once in 6 seconds. After a bump the direction's length of 1
    // to 2 gives 1 to 2 units per second while boost is 1.
    Drift drift{.speed = 1, .rotationMinSpeed = 40, .rotationMaxSpeed = 80};

    void SetRotation() { drift.SetRotation(); }
    void RandomDirection() { drift.RandomDirection(); }
    void MoveAwayFromShape(engine::Vector3 direction) { drift.MoveAwayFromShape(direction); }
    void BoostSpeed(float tempBoost);
    engine::Routine BoostSpeed_CR(float tempBoost);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace polytank
