#pragma once
// The world authority's records: spawn positions, shapes and diamonds. Each record's ID is its
// index in the authority's array, and the world objects mirror records by that ID.

#include "game/core/GameTypes.h"

#include "engine/math/Math.h"

namespace polytank {

/// One spawn position of the authority's pool.
struct Positions {
    int ID = 0;     // index in the pool
    float xPos = 0; // arena x
    float zPos = 0; // arena z
    /// The position on the ground plane: (xPos, 0, zPos).
    engine::Vector3 GetPosition() const { return {xPos, 0.f, zPos}; }
};

/// A shape as the authority knows it.
struct ServerShape {
    int ID = 0;
    Positions positionValues; // where it is now
    Shapes shapeType = Shapes::Cube;
    float maxHealth = 0;
    float currentHealth = 0;
};

/// A diamond as the authority knows it.
struct ServerDiamond {
    int ID = 0;
    Positions positionValues; // where it is now
};

} // namespace polytank
