#pragma once
// Starts a headless match the way the menu's Play does (the player's tank placed on a free
// spot, switched on and given a new life) and keeps the run's records for the report.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;
struct BaseUpgrade;

class MatchSession : public engine::Component {
    POLY_COMPONENT(MatchSession)
public:
    engine::GameObject* player = nullptr;      // the player's tank
    AllReferencesManager* playerHub = nullptr; // its hub
    bool spawnOnStart = true;                  // play at once (no menus in headless runs)
    int highestLevel = 1;                      // highest level the player reached
    float bestScore = 0.f;                     // most experience held in one life
    int highestStage = 0;                      // furthest class stage reached, 0 the root
    const BaseUpgrade* highestClass = nullptr; // the class that first reached it

    /// Names the player's tank after the stored player name, when it holds more than blanks.
    void SetPlayerName();
    /// Places the player's tank, switches it on and starts its life.
    void SpawnPlayer();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace polytank
