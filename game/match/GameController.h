#pragma once
// The match rules every tank shares: difficulty and the bots' difficulty numbers, the
// experience curve, the class and buff catalogues, and the registry that names every bullet
// and drone by a match-wide ID. It also runs the bot refresh and the live scoreboard.

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/weapons/BulletInfo.h"
#include "game/weapons/MobInfo.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace polytank {

class AIEnemies_Manager;
class AllReferencesManager;

/// A mutex that scene copies do not share (each copy gets its own).
struct RegistryLock {
    std::mutex mutex;
    RegistryLock() = default;
    RegistryLock(const RegistryLock&) {}
    RegistryLock& operator=(const RegistryLock&) { return *this; }
};

class GameController : public engine::Component {
    POLY_COMPONENT(GameController)
public:
    /// One row of the experience table: the last level of a segment and the total
    /// experience of all levels up to its end.
    struct CustomLevel {
        int level = 0;
        float exp = 0;
    };

    // ---- Registry ---------------------------------------------------------------------------
    std::unordered_map<std::string, BulletInfo> bulletsInRoom; // every bullet by name
    std::unordered_map<std::string, MobInfo> mobsInRoom;       // every drone by name
    std::unordered_map<std::string, engine::GameObject*> bulletsAndMobsInRoom;
    /// The records of `bulletsInRoom` in registration order (the pool scans them in this order).
    std::vector<BulletInfo*> bulletsInOrder;
    int bullet_mob_counter = 99;      // last ID handed out to a bullet or drone
    int bullet_mob_counter_multi = 0; // last ID handed out to a multiplayer bullet

    // ---- Catalogues (set when the scene is built) ---------------------------------------
    std::vector<BaseUpgrade> baseUpgrades; // the class tree; its order is every search's order
    std::vector<BuffInfo> buffs;

    AIEnemies_Manager* aiEnemies_Manager = nullptr; // found on the first frame
    std::string currentDifficulty;                  // the difficulty the match is played at
    std::string currentDifficultyUI;                // the difficulty the menus show
    std::vector<CustomLevel> customLevels{{9, 250.f},    {19, 1500.f},  {29, 5000.f}, {39, 10000.f},
                                          {49, 20000.f}, {59, 35000.f}, {69, 60000.f}};
    std::vector<engine::Text*> playersTexts;                 // the ten scoreboard rows, top to bottom
    float shootY = 2.f;                                      // height at which bullets spawn
    float huntDistance = 20.f;                               // radius of the bots' target search
    engine::LayerMask shapesLayer;                           // layers of the bots' target search
    engine::Transform* player = nullptr;                     // the player's tank
    AllReferencesManager* playerReferencesManager = nullptr; // the player's tank hub
    int maxUpgradeStats = 5;                                 // number of permanent stat levels
    std::vector<engine::Transform*> Enemies;                 // every bot's root, by bot number
    float hittedMaxLevelTime = 0; // seconds since start when the player reached level 50; 0 otherwise
    BaseUpgrade* tutorialUpgrade = nullptr;   // the class the tutorial's tree browser shows
    RegistryLock lockOBJ;                     // guards the ID counter
    RegistryLock bulletsAndMobsLock;          // guards insertions into bulletsAndMobsInRoom
    float wait_1 = 1.f;                       // seconds between two steps of the bot routines
    float minDistance = 30, maxDistance = 50; // bot refresh radii
    int minAI = 0, maxAI = 5;                 // bot refresh counts
    engine::Vector3 targetPos{0.f};           // the player's last known position

    // ---- Difficulty -----------------------------------------------------------------------
    void SetDifficulty(std::string_view difficulty);
    const std::string& ReturnDifficulty() const { return currentDifficulty; }
    void SetDifficultyUI(std::string_view difficultyUI);
    const std::string& ReturnDifficultyUI() const { return currentDifficultyUI; }
    /// Multiplier on every bot stat: 0.75, 1 or 1.25 by difficulty.
    float GetDifficulty_StatsMultiplayer() const;
    /// A bot's permanent level for one stat, drawn by difficulty (0 .. maxUpgradeStats - 1).
    int GetDifficulty_StatsUpgradeLevel() const;
    /// A bot's aim error: a random yaw, none at the hardest difficulty.
    engine::Quaternion GetDifficulty_RandomLookDir() const;
    /// Factor on a fleeing bot's driving force at `distance` from its hunter.
    float GetDifficulty_RunSpeedMultiplier(float distance) const;
    /// Records when the player reached level 50 in this life (`hitted`), or clears it.
    void HittedMaxLevel(bool hitted);

    // ---- Experience (32-bit float, in fixed orders) -------------------------------------------
    /// Experience needed to go from `level` to `level` + 1.
    float ExpPerLevel(int level) const;
    /// Total experience a tank holds on reaching `level` (sum of ExpPerLevel(0 .. level - 1)).
    float GetTotalExpForLevel(int level) const;
    /// Per-level increment of a segment spanning `level` levels worth `exp` in total.
    float GetMagicNumber(int level, float exp) const;

    // ---- Class catalogue ------------------------------------------------------------------
    /// The root class: the first with an empty parent, else the first class; none when empty.
    BaseUpgrade* GetFirstUpgrade();
    /// The children of `bu` in catalogue order (empty for none or a leaf). The list stays
    /// valid while the catalogue is unchanged.
    const std::vector<BaseUpgrade*>& GetAvailableUpgrades(const BaseUpgrade* bu);
    /// One child of `bu` drawn uniformly, or none.
    BaseUpgrade* GetRandomUpgrade(const BaseUpgrade* bu);
    /// The parent of `bu`, or none.
    BaseUpgrade* GetUpgradeParent(const BaseUpgrade* bu);
    /// The class with this asset name, or none (logged).
    BaseUpgrade* GetUpgradeByName(std::string_view name);

    // ---- Buff catalogue -------------------------------------------------------------------
    /// Any entry of `buffs` drawn uniformly (a NOTHING record included), or none when empty.
    const BuffInfo* GetRandomBuff() const;
    const std::vector<BuffInfo>& GetAvailableBuffs() const { return buffs; }
    /// The first buff with this ID, or none.
    const BuffInfo* GetBuffByID(int ID) const;

    // ---- Registry -----------------------------------------------------------------------------
    /// Next ID shared by bullets and drones (the first is 100).
    int GetNextBulletID();
    /// Next multiplayer bullet ID (the first is 1).
    int GetNextMultiplayerBulletID();
    /// Registers a bullet under `key`; a key already registered is left as it is.
    void AddBullet(const std::string& key, const BulletInfo& value);
    /// Registers a drone under `key`; a key already registered is left as it is.
    void AddMob(const std::string& key, const MobInfo& value);
    /// Deactivates the bullet registered under `key` (or whose ID `key` spells).
    void DisableBullet(const std::string& key);

    // ---- Bots -----------------------------------------------------------------------------------
    /// Once a second: which off-screen bots near the player are fully simulated.
    engine::Routine RefreshAI();
    /// Once a second: the live top-ten scoreboard.
    engine::Routine RefreshScores_AI();
    /// Kills the bots far above the player's level (at a restart).
    void KillHighEnemies();

    // ---- Scoreboard look (bot refresh and scoreboard: game/match/Scoreboard.cpp) ----------------
    engine::Color scoreboardRowColor = engine::Color::white();     // bots' rows
    engine::Color scoreboardPlayerRowColor{1.f, 0.84f, 0.3f, 1.f}; // the player's row
    int scoreboardPlayerRow = -1; // row showing the player after the last refresh; -1 when off the board

protected:
    void Awake() override;
    void Start() override;

private:
    void IndexCatalogue();
    // Children of each class by catalogue index, rebuilt when the catalogue changes, so level
    // ups never allocate.
    std::vector<std::vector<BaseUpgrade*>> children_;
    std::vector<BaseUpgrade*> noClasses_;
    std::vector<BaseUpgrade*> scratchChildren_;
    const BaseUpgrade* indexedData_ = nullptr;
    std::size_t indexedSize_ = 0;
};

} // namespace polytank
