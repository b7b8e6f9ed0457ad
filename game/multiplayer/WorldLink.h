#pragma once
// The two directions between the multiplayer world objects and the world authority. The
// objects' side sends damage and pickups and is told about spawns, moves and health; the
// authority's side hears those requests and answers. The scene joins the two through these
// interfaces only, so a transport can sit between them without either side changing.

#include "game/multiplayer/ServerRecords.h"

namespace polytank {

/// What the world objects ask of the authority.
class WorldRequests {
public:
    virtual ~WorldRequests() = default;
    /// A local hit of `damage` on shape `ID`.
    virtual void TakeDamageShape(int ID, float damage) = 0;
    /// The local player picked diamond `ID` up.
    virtual void ExchangeDiamondPosition(int ID) = 0;
};

/// What the authority tells the world objects.
class WorldUpdates {
public:
    virtual ~WorldUpdates() = default;
    /// A shape record to build an object for.
    virtual void SpawnShape(const ServerShape& record) = 0;
    /// A diamond record to build an object for.
    virtual void SpawnDiamond(const ServerDiamond& record) = 0;
    /// Shape `ID` now has this health fraction (0 .. 1).
    virtual void ShapeHealth(int ID, float percent) = 0;
    /// The shape was destroyed and is back at full health at the record's position.
    virtual void ShapeRespawned(const ServerShape& record) = 0;
    /// The diamond was taken and is now at the record's position.
    virtual void DiamondMoved(const ServerDiamond& record) = 0;
};

} // namespace polytank
