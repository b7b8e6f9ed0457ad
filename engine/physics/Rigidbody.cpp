/*
 * Splits pushes on a body in two: lasting ones add up for the world's next step, sudden ones
 * change velocity at once. Enabling registers the body with its scene's physics world, and
 * disabling removes it. Position is kept in the transform alone.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

namespace engine {

Rigidbody::Rigidbody() {
    ++existenceEpoch_;
}

// Velocity, pending force and world index keep their defaults, so the copy is unregistered until
// its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), kinematic_(other.kinematic_), mass(other.mass), drag(other.drag) {
    ++existenceEpoch_;
}

Rigidbody::~Rigidbody() {
    ++existenceEpoch_;
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // The flag is already stored, since the call passes only the body.
    if (worldIndex_ >= 0) scene().physics().KinematicChanged(*this);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = Vector3(v.x, 0.f, v.z);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (kinematic_) return;
    const Vector3 flat(f.x, 0.f, f.z);
    switch (mode) {
    case ForceMode::Force:
        accumulatedForce_ += flat;
        break;
    case ForceMode::Impulse:
        velocity_ += flat / EffectiveMass();
        break;
    case ForceMode::Acceleration:
        // Kept as a force: 3 at mass 2 adds 6, and dividing by that mass gives 3 again.
        accumulatedForce_ += flat * EffectiveMass();
        break;
    case ForceMode::VelocityChange:
        velocity_ += flat;
        break;
    }
}

void Rigidbody::OnEnable() {
    // Differs for zero, negative, huge and NaN masses, as NaN equals nothing.
    if (EffectiveMass() != mass)
        Log::Warning("physics", "rigid body on '" + gameObject().name() + "' has mass " +
                                    std::to_string(mass) + "; it moves as if its mass were 1");
    scene().physics().Add(*this);
}

void Rigidbody::OnDisable() {
    scene().physics().Remove(*this);
}

} // namespace engine
