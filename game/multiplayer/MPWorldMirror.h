#pragma once
// The world objects' side of the link to the authority: it builds the multiplayer shapes and
// diamonds from the records it is sent, passes on their moves and health, and sends the local
// player's hits and pickups to the authority. What the player earns comes when the authority
// answers: the experience of a shape it destroyed, the gem of a diamond it took.

#include "game/multiplayer/WorldLink.h"

#include "engine/core/Component.h"

#include <vector>

namespace polytank {

class AllReferencesManager;
class Diamonds_Manager;
class GameUi_Manager;
class MPDiamondLogic;
class MPShapeTakeDamage;
class Shapes_Manager;

class MPWorldMirror : public engine::Component, public WorldUpdates {
    POLY_COMPONENT(MPWorldMirror)
public:
    WorldRequests* authority = nullptr; // where hits and pickups go
    Shapes_Manager* shapes_Manager = nullptr;
    Diamonds_Manager* diamonds_Manager = nullptr;
    GameUi_Manager* gameUi_Manager = nullptr; // the match's gem counter
    int shapesDestroyed = 0;                  // by the local player, since the scene began
    int diamondsTaken = 0;                    // by the local player, since the scene began

    /// The local tank `hitter` did `damage` to shape `ID`.
    void ShapeHit(int ID, AllReferencesManager* hitter, float damage);
    /// The local player touched diamond `ID`.
    void DiamondTouched(int ID);

    /// The object mirroring shape `ID`, or null.
    MPShapeTakeDamage* ShapeObject(int ID) const;
    /// The object mirroring diamond `ID`, or null.
    MPDiamondLogic* DiamondObject(int ID) const;

    void SpawnShape(const ServerShape& record) override;
    void SpawnDiamond(const ServerDiamond& record) override;
    void ShapeHealth(int ID, float percent) override;
    void ShapeRespawned(const ServerShape& record) override;
    void DiamondMoved(const ServerDiamond& record) override;

protected:
    void Awake() override;

private:
    std::vector<AllReferencesManager*> lastHitter_; // by shape ID: the local tank that hit it last
    std::vector<char> pickupPending_;               // by diamond ID: taken, answer awaited
};

} // namespace polytank
