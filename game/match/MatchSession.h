#pragma once
// Keeps the run's records of the player's match for the report, and starts the match at once
// for the scenarios that stage one (the menus' Play starts it otherwise).

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;
struct BaseUpgrade;
class Ui_Manager;

class MatchSession : public engine::Component {
    POLY_COMPONENT(MatchSession)
public:
    engine::GameObject* player = nullptr;      // the player's tank
    AllReferencesManager* playerHub = nullptr; // its hub
    Ui_Manager* menus = nullptr;               // the menus that start the match
    bool spawnOnStart = false;                 // start the match on the first frame, menus skipped
    int highestLevel = 1;                      // highest level the player reached
    float bestScore = 0.f;                     // most experience held in one life
    int highestStage = 0;                      // furthest class stage reached, 0 the root
    const BaseUpgrade* highestClass = nullptr; // the class that first reached it

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool started_ = false;
};

} // namespace polytank
