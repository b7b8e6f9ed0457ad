#pragma once
// The match's tuning numbers, authored in assets/tuning.json: arena size, how many shapes,
// gems, pooled bullets, drones and bots, the shape mix and the bots' tuning. Read and
// validated at start-up like the other data files; every error names the file and the field,
// for example `assets/tuning.json: bots.enemyNumber: -1 is out of range (must be from 0 to 500)`.
// A field left out keeps the default written here.

#include <cstddef>
#include <string>
#include <string_view>

namespace polytank {

struct MatchTuning {
    struct Arena {
        float floorSize = 100.f;  // side of the square arena, world units
        float heightSpawn = 0.5f; // height at which tanks, shapes and gems are placed
    } arena;
    struct Shapes {
        int startShapes = 400; // shapes in the arena
        // Type probabilities; summed in this order in single precision they must make exactly 1.
        float possibilityCube = 0.6f;
        float possibilityPyramid = 0.25f;
        float possibilityIcoSphere = 0.15f;
    } shapes;
    struct Diamonds {
        int startDiamond = 24; // gems in the arena
    } diamonds;
    struct Bullets {
        int startNumber = 400; // bullets the pool makes before play
        float shootY = 0.5f;   // height at which bullets leave the barrels
    } bullets;
    struct Drones {
        int triangles = 6; // drones of the triangle-launching classes, per tank
        int squares = 8;   // drones of the square-launching classes, per tank
    } drones;
    struct Bots {
        int enemyNumber = 14;               // bots in the arena
        float minSpawnEnemyDistance = 30.f; // never placed closer to the player
        float possibilityBodies = 0.35f;    // chance a bot wears a shop skin's body
        float huntDistance = 11.f;          // radius of a bot's target search
        float rotateSpeed = 180.f;          // turret turn rate, degrees per second
        bool botsHuntBots = true;           // bots see each other's bodies as targets
    } bots;
};

/// Reads `text` as the tuning file named `file` (the name goes into messages). On failure
/// returns false with `error` naming the file and the field; `out` is left as it was.
bool ParseMatchTuning(std::string_view file, std::string_view text, MatchTuning& out, std::string& error);

/// Reads "tuning.json" from the assets folder and validates it, its bots held to CheckTankParts
/// for tanks carrying `partsPerTank` cannons and skin parts.
bool LoadMatchTuning(MatchTuning& out, std::string& error, std::size_t partsPerTank = 0);

/// Every tank (the bots and the player) carries a copy of every class's cannons and every
/// skin's body, so the match holds tanks x (cannons + skin parts) objects. Each file within its
/// own limits can still make that product large enough to take seconds and a gigabyte to build;
/// this bounds it to about a second.
inline constexpr std::size_t kMaxTankParts = 1u << 17;

/// Whether the tanks `t` brings, each carrying `partsPerTank` cannons and skin parts, stay within
/// kMaxTankParts; if not, `error` names `file`'s bot count and what makes up the product.
bool CheckTankParts(std::string_view file, const MatchTuning& t, std::size_t partsPerTank,
                    std::string& error);

} // namespace polytank
