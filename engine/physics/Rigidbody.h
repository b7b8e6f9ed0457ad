#pragma once
// A body on the x-z plane, integrated at the fixed step: forces and impulses change its
// velocity, drag damps it (v *= 1 / (1 + drag * dt)), and its velocity moves its transform.
// Kinematic bodies are moved only by code. The body's position is its transform's position.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

enum class ForceMode {
    Force,          // mass * distance / s^2, applied over the next step
    Impulse,        // mass * distance / s, applied at once
    Acceleration,   // distance / s^2, mass ignored
    VelocityChange, // distance / s, mass ignored
};

class Rigidbody : public Component {
    POLY_COMPONENT(Rigidbody)
public:
    Rigidbody();
    /// Copies the authored state (mass, drag, kinematic flag); the copy starts at rest.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Moved by code only; forces and velocity are ignored.
    bool isKinematic() const { return kinematic_; }
    /// A setter rather than a field, so the physics world hears of it and its step passes over
    /// kinematic bodies at rest without reading them.
    void SetKinematic(bool kinematic);

private:
    // The step reads the kinematic flag and the force of a body it integrates, so those two
    // come first and share a line.
    bool kinematic_ = false;
    Vector3 accumulatedForce_{0.f}; // Force-mode sum until the next step, newtons

public:
    float mass = 1.f; // kilograms; must be positive (a non-positive mass acts as 1)
    float drag = 0.f; // linear damping per second; negative acts as 0

    /// Velocity in distance / s; y is always 0.
    Vector3 velocity() const { return velocity_; }
    /// Sets the velocity (its y is dropped: bodies stay on the plane). A kinematic body keeps
    /// it but does not move by it.
    void SetVelocity(const Vector3& v);
    float speed() const { return Vec::Magnitude(velocity_); }
    Vector3 position() const;
    /// Teleports the body (and its transform).
    void SetPosition(const Vector3& p);
    /// Adds a force or an impulse, in world axes; y is dropped. Ignored on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Stops the body.
    void Sleep() {
        velocity_ = Vector3(0.f);
        accumulatedForce_ = Vector3(0.f);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    /// Mass used by the integration: `mass`, or 1 when that is not a positive number.
    float EffectiveMass() const { return mass > 0.f && mass < 3.4e38f ? mass : 1.f; }

    // Bumped whenever a body is created or destroyed anywhere, so colliders know when their
    // cached attachedRigidbody may be stale.
    static inline std::uint32_t existenceEpoch_ = 1;

    Vector3 velocity_{0.f};
    int worldIndex_ = -1;
};

} // namespace engine
