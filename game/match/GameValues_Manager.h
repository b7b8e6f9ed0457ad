#pragma once
// The arena: sizes the floor, builds the four walls, publishes the floor's half-extents and
// the slightly smaller box everything is placed and kept in, places the player's tank on a
// free spot, and owns the process-wide pool of bot nicknames.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace polytank {

class GameController;
class PlayerMovement;

class GameValues_Manager : public engine::Component {
    POLY_COMPONENT(GameValues_Manager)
public:
    PlayerMovement* playerMovement = nullptr; // the player's controller, cached at each spawn
    engine::Transform* floor = nullptr;       // a flat slab whose local z axis is its thickness
    engine::GameObject* wall = nullptr;       // wall template with "Quad_Left/Right/Top/Bottom" faces
    float floorSize = 100;                    // side of the square arena, world units
    float heightSpawn = 1;                    // y at which tanks, bots, shapes and diamonds are placed
    engine::LayerMask spawnMask;              // layers whose colliders make a spot occupied
    engine::Vector3 Bounds{0.f};              // half-extents of the floor's rendered bounds
    engine::Vector3 SpawnBounds{0.f};         // Bounds less `offset` in x and z: where things are kept
    engine::Vector3 LevelSize{0.f};           // (floorSize, 0, floorSize)
    static constexpr float offset = 1;        // margin between the floor's edge and SpawnBounds
    /// The player's tank is placed where no bot stands within this distance, so a new life
    /// does not begin in a fight (0 turns the check off). A crowded arena may leave no such
    /// spot; then the spot with the fewest bots near it among the draws is taken.
    float safeSpawnDistance = 22.f;
    GameController* gameController = nullptr; // its bot list; found by tag when not set

    /// Bot nicknames not currently in use (process-wide).
    static std::vector<std::string> Names;
    /// The 95 nicknames the pool starts with, in order.
    static const std::vector<std::string>& DefaultNames();

    /// Sizes the floor, builds the walls and computes the bounds (run once at creation).
    void SetLevelBounds();
    /// Moves the player's tank to a random spot; true when nothing of `spawnMask` overlaps the
    /// 5-unit box there and no bot stands within `safeSpawnDistance`. The tank stays at the
    /// tested spot either way.
    bool SetPlayer(engine::GameObject& player);
    /// Active bots within `radius` of `spot` on the ground.
    int BotsNear(const engine::Vector3& spot, float radius) const;
    const engine::Vector3& ReturnLevelBounds() const { return SpawnBounds; }
    /// Hands out a bot nickname, first returning `previousName` (when not empty) to the pool.
    std::string GetName(std::string_view previousName = {});
    /// As GetName, in place: `name` goes back to the pool and comes back as the drawn one. The
    /// texts are moved both ways, so a bot's respawn takes nothing from the heap.
    void SwapName(std::string& name);

    /// Whether an unrotated box of `halfExtent` at `center` touches nothing of `spawnMask`
    /// (trigger colliders included); `overlaps` receives how many colliders it touched.
    bool IsFree(const engine::Vector3& center, float halfExtent, int* overlaps = nullptr) const;
    /// A uniformly drawn point inside SpawnBounds at `heightSpawn`.
    engine::Vector3 RandomSpawnPoint() const;
    /// Draws spots until one is free for a box of `halfExtent` (and at least `minDistance` from
    /// `awayFrom` when given); gives up after `kMaxSpawnTries` draws and returns the candidate
    /// that touched the fewest colliders, logging once per scene.
    engine::Vector3 FindFreeSpot(float halfExtent, const engine::Vector3* awayFrom = nullptr,
                                 float minDistance = 0.f);
    static constexpr int kMaxSpawnTries = 2000;

protected:
    void Awake() override;

private:
    void WarnCrowded();
    mutable std::vector<engine::Collider*> overlapBuffer_; // overlap query results, reused
    bool warnedCrowded_ = false;
    int playerSpawnFailures_ = 0; // consecutive occupied SetPlayer draws
    int bestPlayerOverlaps_ = 0;  // lowest crowding score among them (overlaps first, then bots)
    engine::Vector3 bestPlayerSpot_{0.f};
};

} // namespace polytank
