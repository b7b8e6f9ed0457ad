#pragma once
// The bots' tuning for the match scene: how many, how close to the player they may appear, how
// many wear shop skins, how far they look for targets and how fast their turrets turn. One
// process-wide set, read when a match scene is built (benchmarks change the count).

namespace app {

struct BotTuning {
    int enemyNumber = 18;               // bots in the 100 x 100 arena
    float minSpawnEnemyDistance = 30.f; // never placed closer to the player
    float possibilityBodies = 0.35f;    // chance a bot wears a shop skin's body
    float huntDistance = 14.f;          // radius of a bot's target search
    float rotateSpeed = 180.f;          // turret turn rate, degrees per second
    bool botsHuntBots = true;           // bots see each other's bodies as targets
};

/// The tuning the next match scene is built with.
BotTuning& MatchBotTuning();

} // namespace app
