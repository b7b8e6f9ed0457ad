#pragma once
// Stands in for the game-over screen until the menus exist: a moment after the player's tank
// dies it is placed on a free spot and given a new life, as the screen's restart button does
// (the new life starts at about half the level of the one that ended).

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;

class MatchRestart : public engine::Component {
    POLY_COMPONENT(MatchRestart)
public:
    engine::GameObject* player = nullptr;      // the player's tank
    AllReferencesManager* playerHub = nullptr; // its hub
    float restartDelay = 2.5f;                 // seconds between a death and the new life
    bool standIn = true;                       // off once the game-over screen offers its own restart
    int restarts = 0;                          // new lives given so far

    /// Places the tank, switches it on and starts a new life, as the restart button does.
    void Restart();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LateUpdate() override;

private:
    float deadFor_ = 0.f; // seconds since the last death not yet answered
};

} // namespace polytank
