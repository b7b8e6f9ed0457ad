#pragma once
// The multiplayer world as its authority keeps it: a pool of well-spaced spawn positions, the
// shape and diamond records that occupy some of them, and the operations that damage shapes
// and move records to free positions. A plain type with its own seeded generator, so the same
// seed lays out the same world wherever it runs.

#include "game/multiplayer/ServerRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RandomGenerator;
}

namespace polytank {

class ServerWorld {
public:
    ServerWorld();
    ~ServerWorld();
    ServerWorld(const ServerWorld&) = delete;
    ServerWorld& operator=(const ServerWorld&) = delete;

    // Settings (read by Create).
    float distance = 3;       // minimum distance between two pool positions, world units
    float floorBoundary = 19; // pool positions lie within +-floorBoundary on x and z
    int positionsNumber = 20; // size of the pool; must exceed diamondsNumber + shapesNumber
    int diamondsNumber = 3;
    int shapesNumber = 10;
    float possibilityCube = 0.6f;
    float possibilityPyramid = 0.25f;
    float possibilityIcoSphere = 0.15f;

    // State. Every pool position is in exactly one of the two lists.
    std::vector<Positions> AvailablePositions;    // free
    std::vector<Positions> NotAvailablePositions; // taken by a record
    std::vector<ServerShape> ServerShapes;        // index = ID
    std::vector<ServerDiamond> ServerDiamonds;    // index = ID

    // What the authority did since Create, for reports.
    int shapesDestroyed = 0; // shapes brought to zero health
    int diamondsMoved = 0;   // diamond exchanges
    int moves = 0;           // every exchange, shapes and diamonds

    /// Lays out the pool and builds the records from the settings, drawing from a generator
    /// seeded with `seed`. Settings that cannot work are reported in `error` (false) and the
    /// world is built as far as they allow: a pool that does not fit in the square is smaller,
    /// and records stop where they would leave no position free for an exchange.
    bool Create(std::uint64_t seed, std::string& error);
    /// Fills the pool with up to `positionsNumber` positions at least `distance` apart; false
    /// when the square has no room for them all within a bounded number of draws.
    bool InitPositions();

    /// The health fraction of shape `ID` (0 .. 1), or 1 for an unknown ID.
    float ReturnPercent(int ID) const;
    /// The shape record `ID`, or null.
    const ServerShape* ReturnShapePosition(int ID) const;
    /// The diamond record `ID`, or null.
    const ServerDiamond* ReturnDiamondPosition(int ID) const;
    const std::vector<ServerShape>& ReturnShapes() const { return ServerShapes; }
    const std::vector<ServerDiamond>& ReturnDiamonds() const { return ServerDiamonds; }

    /// Takes `damage` from shape `ID`; at or below zero it is back to full health at another
    /// free position. True when this destroyed it; an unknown ID changes nothing.
    bool TakeDamageShape(int ID, float damage);
    /// Moves shape `ID` to a random free position (never the one it leaves). False when the
    /// ID is unknown or no position is free; nothing changes then.
    bool ExchangeShapePosition(int ID);
    /// As ExchangeShapePosition, for diamond `ID`.
    bool ExchangeDiamondPosition(int ID);

    /// True when the pool and the records agree: each position in one list exactly once, and
    /// each record on its own taken position (a costly check for tests and validation).
    bool IsConsistent() const;

private:
    /// A random free position, moved to the taken list.
    Positions TakePosition();
    /// Swaps `current` for a random free position; false when none is free.
    bool Exchange(Positions& current);
    /// The type a draw `v` selects. A draw that matches no type (possibilities short of 1, or
    /// a draw of exactly 1) is a cube, the commonest shape, so no record is left without a
    /// type and health.
    Shapes TypeOf(float v) const;

    std::unique_ptr<engine::RandomGenerator> rng_;
};

/// Health of each shape type on the authority: Cube 10, Pyramid 20, IcoSphere 100.
float ServerShapeHealth(Shapes type);

} // namespace polytank
