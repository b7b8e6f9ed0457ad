#pragma once
// A shape's drift and spin, speed boosts after hits and shape-to-shape bounces.

#include "game/arena/Drift.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace polytank {

class GameValues_Manager;
class Shapes_Manager;

// Starts on a cache line, and what a frame's drift reads and writes (the links below, the
// kept spin, the drift down to its term) fills the first two: a thousand shapes are walked
// every frame. A boost's decay steps read and write there too (the delay, the boost and its
// resting value), so they find the shape in the cache the drift left it in.
class alignas(64) ShapeLogic : public engine::Component {
    POLY_COMPONENT(ShapeLogic)
public:
    engine::Transform* thisTransform = nullptr;
    engine::Transform* thisMesh = nullptr; // the spinning mesh child
    GameValues_Manager* gameValues_Manager = nullptr;

private:
    /// The turn of the mesh this frame (kept while the angle holds).
    const engine::Quaternion& SpinStep(float dt);
    /// This frame's drift step.
    engine::Vector3 DriftStep(float dt);

    // The mesh turns by the same angle every frame while the spin speed and the frame time
    // hold: the turn is made once and kept, keyed by the angle's bits (so -0 and NaN make
    // their own), instead of a sine and a cosine per shape per frame.
    std::uint32_t spinAngleBits_ = 0;
    bool spinKept_ = false;
    engine::Quaternion spinStep_{1, 0, 0, 0};

public:
    float delay = 0.1f; // seconds between boost decay steps
    Drift drift{.speed = 0.5f, .rotationMinSpeed = 10, .rotationMaxSpeed = 50};
    Shapes_Manager* shapes_Manager = nullptr;
    engine::Rigidbody* thisRB = nullptr;

    void BoostSpeed(float tempBoost);
    engine::Routine BoostSpeed_CR(float tempBoost);
    void MoveAwayFromShape(engine::Vector3 direction) { drift.MoveAwayFromShape(direction); }
    void SetRotation() { drift.SetRotation(); }
    void RandomDirection() { drift.RandomDirection(); }

    void RemapReferences(const engine::CloneMap& map) override;
    /// Update() of each shape of a run, in order, four at a time where they have a mesh.
    static void UpdateRun(engine::ComponentRun<ShapeLogic>& run);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace polytank
