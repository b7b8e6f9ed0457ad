#include "game/bots/AIEnemies_Manager.h"

#include "game/bots/AIMovement.h"

namespace polytank {

void AIEnemies_Manager::Awake() {
    // Filled in with the bot spawning feature.
}

void AIEnemies_Manager::InstantiateEnemies() {
    // Filled in with the bot spawning feature.
}

void AIEnemies_Manager::SpawnEnemies() {
    // Filled in with the bot spawning feature.
}

void AIEnemies_Manager::SetEnemy(AIMovement*) {
    // Filled in with the bot spawning feature.
}

void AIEnemies_Manager::KillHighEnemies() {
    // Filled in with the bot spawning feature.
}

std::string AIEnemies_Manager::EnemyAvailableBodies() {
    // Filled in with the bot spawning feature.
    return "Default";
}

} // namespace polytank
