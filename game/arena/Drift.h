#pragma once
// How a shape or a gem wanders: a random direction held for a random time, a new one at the
// arena's edge, a push away from what it bumps into, a speed boost that decays, and a spin.
// The two drifting kinds differ only in their numbers and in how they apply the step.

#include "engine/math/Math.h"

namespace polytank {

struct Drift {
    // What every frame's step reads comes first, in 32 bytes; the ranges drawn from after.
    engine::Vector3 moveDirection{0.f};    // direction and relative speed (y = 0)
    float boost = 1;                       // speed factor after a bump
    float speed = 1;                       // units per second per unit of direction length
    float rotationSpeed = 0;               // degrees per second
    float timeCounter = 0, timeChange = 0; // seconds on this direction, and its term
    float startBoost = 1;                  // the resting value of boost
    float minForce = 1, maxForce = 2;      // length range of the direction after a bump
    float rotationMinSpeed = 10, rotationMaxSpeed = 50;
    float minTimechange = 1, maxtimeChange = 100; // range of that term, seconds

    /// Draws the spin speed.
    void SetRotation();
    /// Draws a new direction (each axis in -1 .. 1) and its term, and restarts the clock.
    void RandomDirection();
    /// Heads along `direction` (flattened; any way when it is zero) at a drawn relative speed.
    void MoveAwayFromShape(engine::Vector3 direction);
    /// This frame's displacement over `dt` seconds from `position`. A step that would reach a
    /// side of the square |x|, |z| < `bounds` is still taken, but draws a new direction for
    /// the next frame, so the drifter overshoots by one step at most; so does the end of the
    /// direction's term. No bounds (null) means no edge.
    engine::Vector3 Step(float dt, const engine::Vector3& position, const engine::Vector3* bounds) {
        // Inline: every drifter takes a step every frame, and a new direction seldom.
        const engine::Vector3 step = moveDirection * dt * speed * boost;
        if (bounds) {
            const engine::Vector3 next = position + step;
            if (next.x >= bounds->x || next.x <= -bounds->x || next.z >= bounds->z || next.z <= -bounds->z)
                RandomDirection();
        }
        timeCounter += dt;
        if (timeChange < timeCounter) RandomDirection();
        return step;
    }
};

} // namespace polytank
