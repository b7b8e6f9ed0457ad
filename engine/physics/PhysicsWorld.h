#pragma once
// The trigger physics of one scene: bodies integrated at the fixed step, colliders placed in a
// uniform grid rebuilt every step (colliders larger than a cell go on a short list of their
// own), trigger-begin events from a sorted diff of this step's overlapping pairs against the
// last step's, and overlap-box queries through the same grid.

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class Scene;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Side of a grid cell in world units (default 8). Set before the first step.
    void SetCellSize(float size);

    /// Integrates every non-kinematic body by `dt` seconds, re-places every collider and
    /// records the pairs that began to overlap. No game code runs inside.
    void Step(float dt);
    /// Delivers the begin events recorded by the last Step through the scene, in pair order.
    /// A pair is skipped when either collider stopped being live before its turn.
    void DispatchEvents(Scene& scene);

    int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                   LayerMask mask);

    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    bool IgnoresLayerCollision(int a, int b) const;

    // Registration, done by the components as they become live and stop being live.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    /// Overlapping pairs found by the last step.
    std::size_t pairCount() const;
    /// Begin events found by the last step.
    std::size_t beginEventCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
