#pragma once
// The match rules every tank shares: difficulty and the bots' difficulty numbers, the
// experience curve, the class and buff catalogues, and the registry that names every bullet
// and drone by a match-wide ID. It also runs the bot refresh and the live scoreboard. The
// curve, the class tree and the registry are plain types that need no scene; the component
// holds them and forwards its operations to them.

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/core/ClassTree.h"
#include "game/core/ExperienceCurve.h"
#include "game/weapons/BulletRegistry.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace polytank {

class AIEnemies_Manager;
class AllReferencesManager;

class GameController : public engine::Component {
    POLY_COMPONENT(GameController)
public:
    using CustomLevel = ExperienceCurve::CustomLevel;

    /// Every bullet and drone by name and ID (`bulletsInRoom`, `mobsInRoom`, ...).
    BulletRegistry registry;

    // ---- Catalogues (set when the scene is built) ---------------------------------------
    std::vector<BaseUpgrade> baseUpgrades; // the class tree; its order is every search's order
    std::vector<BuffInfo> buffs;

    AIEnemies_Manager* aiEnemies_Manager = nullptr;          // found on the first frame
    std::string currentDifficulty;                           // the difficulty the match is played at
    std::string currentDifficultyUI;                         // the difficulty the menus show
    ExperienceCurve experienceCurve;                         // its `customLevels` is the experience table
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

    // ---- Experience (32-bit float, in fixed orders; see ExperienceCurve) -----------------------
    /// Experience needed to go from `level` to `level` + 1.
    float ExpPerLevel(int level) const { return experienceCurve.ExpPerLevel(level); }
    /// Total experience a tank holds on reaching `level` (sum of ExpPerLevel(0 .. level - 1)).
    float GetTotalExpForLevel(int level) const { return experienceCurve.GetTotalExpForLevel(level); }
    /// Per-level increment of a segment spanning `level` levels worth `exp` in total.
    float GetMagicNumber(int level, float exp) const { return ExperienceCurve::GetMagicNumber(level, exp); }

    // ---- Class catalogue (see ClassTree) ----------------------------------------------------
    /// Builds the class tree from `baseUpgrades`. Runs at creation; whoever changes the
    /// catalogue afterwards calls it again before the next search.
    void IndexCatalogue();
    /// The root class: the first with an empty parent, else the first class; none when empty.
    BaseUpgrade* GetFirstUpgrade();
    /// The children of `bu` in catalogue order (empty for none or a leaf). The list stays
    /// valid until the catalogue is indexed again.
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

    // ---- Registry (see BulletRegistry) ----------------------------------------------------------
    /// Next ID shared by bullets and drones (the first is 100).
    int GetNextBulletID() { return registry.GetNextBulletID(); }
    /// Next multiplayer bullet ID (the first is 1).
    int GetNextMultiplayerBulletID() { return registry.GetNextMultiplayerBulletID(); }
    /// Registers a bullet under `key`; a key already registered is left as it is.
    void AddBullet(const std::string& key, const BulletInfo& value) { registry.AddBullet(key, value); }
    /// Registers a drone under `key`; a key already registered is left as it is.
    void AddMob(const std::string& key, const MobInfo& value) { registry.AddMob(key, value); }
    /// Deactivates the bullet or drone registered under `key` (or the bullet whose ID `key`
    /// spells); a miss is written to the debug log.
    void DisableBullet(const std::string& key) { registry.DisableBullet(key); }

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
    ClassTree classTree_; // over baseUpgrades, built by IndexCatalogue
};

} // namespace polytank
