#pragma once
// The trigger physics of one scene: bodies integrated at the fixed step, colliders placed in a
// uniform grid kept from step to step (colliders larger than a cell go on a short list of their
// own), trigger-begin events from a sorted diff of this step's overlapping pairs against the
// last step's, and overlap-box queries through the same grid.
//
// Every registration of a collider gets a new id, so a collider switched off and on again
// is a new collider for pairing: if it still overlaps something, that is a new begin.

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Rigidbody;
class Scene;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Makes room for `colliders` live colliders (and as many bodies) and `pairs` touching
    /// pairs, so a scene that stays within them allocates nothing while it runs.
    void Reserve(std::size_t colliders, std::size_t pairs);

    /// Side of a grid cell in world units (default 8). Takes effect at the next step; only
    /// speed depends on it, never results. Non-positive or non-finite sizes are refused.
    void SetCellSize(float size);
    float cellSize() const;

    /// Integrates every non-kinematic body by `dt` seconds, re-places every collider and
    /// records the pairs that began to overlap. No game code runs inside.
    void Step(float dt);
    /// Delivers the begin events recorded by the last Step through the scene, in pair order.
    /// A pair is skipped when either collider stopped being live before its turn.
    void DispatchEvents(Scene& scene);

    /// Colliders on `mask` layers, triggers included, overlapping the unrotated box at `center`
    /// with `halfExtents` (x and z used), at their last step's poses (or their enable-time
    /// pose when enabled since). Writes at most `capacity` of them, ascending by registration
    /// id, into `results`; returns how many were written.
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** results, int capacity,
                   LayerMask mask);

    /// Stops (or restores) contacts between two layers, both ways. Out-of-range layers are
    /// logged and ignored.
    void SetIgnoreLayerCollision(int a, int b, bool ignore);
    bool IgnoresLayerCollision(int a, int b) const;

    // Registration, done by the components as they become live and stop being live.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Called by a live body whose kinematic flag changed.
    void KinematicChanged(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Called by a live collider whose offset, size or trigger flag changed: the next step
    /// places it with them.
    void ValuesChanged(const Collider& collider);
    /// Called by `object` when its layer changed: its live colliders take the new layer.
    void LayerChanged(const GameObject& object);

    /// Whether `collider` is registered (live) in this world.
    bool IsLive(const Collider& collider) const;
    /// The pose the world holds for a live collider (the last step's, or the enable-time one
    /// when enabled since), for queries, debug drawing and tests; nullptr when not live.
    const ColliderPose* PoseOf(const Collider& collider) const;

    /// Copies the poses of up to `capacity` live colliders into `poses` (and whether each is a
    /// trigger into `triggers`), for debug drawing. Returns how many it wrote.
    std::size_t CopyPoses(ColliderPose* poses, bool* triggers, std::size_t capacity) const;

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
