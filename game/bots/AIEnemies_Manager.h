#pragma once
// Owns the bots: creates them from one template at start, places each at a free spot away
// from the player with a nickname and a level near the player's, dresses each once, and
// re-places a bot the moment it dies.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

class AIMovement;
class GameController;
class GameValues_Manager;
class Prefs_Players;

class AIEnemies_Manager : public engine::Component {
    POLY_COMPONENT(AIEnemies_Manager)
public:
    std::unordered_map<std::string, AIMovement*> EnemiesAI; // every bot by its root object's name
    std::vector<AIMovement*> enemiesInOrder; // the same bots in creation order (the table's order)
    GameController* gameController = nullptr;
    GameValues_Manager* gameValues_Manager = nullptr;
    Prefs_Players* prefs_Players = nullptr;
    engine::GameObject* Enemy = nullptr; // the bot template
    int enemyNumber = 0;
    float minSpawnEnemyDistance = 20;          // least distance from the player
    float possibilityBodies = 0.3f;            // chance a bot wears a shop skin's body
    std::vector<engine::Color32> EnemiesColor; // palette for default bodies
    int deaths = 0;                            // bot deaths (respawns) since the scene started

    void InstantiateEnemies();
    void SpawnEnemies();
    /// Places the bot at a new free spot, activates it and reinitialises it.
    void SetEnemy(AIMovement* enemyAI);
    /// Kills every bot more than 40 levels above the player.
    void KillHighEnemies();
    /// A random skin name from the catalogue.
    std::string EnemyAvailableBodies();

protected:
    void Awake() override;

private:
    bool initialSpawnDone_ = false; // later placements are respawns
};

} // namespace polytank
