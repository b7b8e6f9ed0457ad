#pragma once
// Turns experience into levels and levels into growth: the experience curve, size and health
// per level, upgrade points for the eight stats, the class tree at levels 15, 30 and 45, one
// buff from level 60, and the cannon set, firing mode and drones of the current class.

#include "game/core/GameTypes.h"
#include "game/weapons/CannonInfo.h"

#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;
struct BaseUpgrade;
struct BuffInfo;

class UpgradeManager : public engine::Component {
    POLY_COMPONENT(UpgradeManager)
public:
    AllReferencesManager* localReferencesManager = nullptr;
    // Buff effects shown on the tank, one per buff type.
    engine::GameObject* buffDamage = nullptr;
    engine::GameObject* buffSpeed = nullptr;
    engine::GameObject* buffHealth = nullptr;
    engine::GameObject* buffHeal = nullptr;
    BaseUpgrade* currentBaseUpgrade = nullptr; // the current class
    const BuffInfo* currentBuff = nullptr;     // the chosen buff, or none
    float exp = 0;                             // experience of this life: the tank's score
    int level = 1;                             // current level
    int maxLevel = 70;                         // the highest level
    float expForNextLevel = 0;                 // experience gathered towards the next level
    int currentStage = -1;                     // classes taken in this life minus one (root = 0)
    const CannonInfo* currentCanon = nullptr;  // the active cannon set
    static constexpr int maxUpgrades = 60;     // points a tank can earn in one life
    int countUpgrades = 0;                     // points earned so far in this life
    static constexpr int maxed = 10;           // points one stat can take
    int upgradesLeft = 0;                      // unspent points
    // Points spent on each stat in this life.
    int MAX_HEALTH = 0;
    int HEALTH_REGEN = 0;
    int BODY_DAMAGE = 0;
    int BULLET_SPEED = 0;
    int BULLET_DAMAGE = 0;
    int RELOAD = 0;
    int MOVEMENT_SPEED = 0;
    int PENETRATION = 0;
    // Developer triggers, consumed on the next frame.
    bool levelUp = false;
    bool die = false;
    bool maxedLevel = false;
    bool delayMaxedLevel = false; // sets maxedLevel 3 s after creation
    /// Whether the player's tank reads the developer keys L, M and O.
    static inline bool developerKeys = false;

    /// Adds experience and levels up as often as it pays for (a bot's gain that would reach
    /// its ceiling is refused whole).
    void EarnExp(float exp);
    /// One level up with all its effects.
    void LevelUp();
    /// Spends one point on `type`, if any is left and the stat is not at its cap.
    void Upgrade(UpgradeType type);
    // Adds the class increment x `amount` to a stat; unless `onlyStats`, also counts the points.
    void UpgradeMaxHealth(int amount, bool onlyStats);
    void UpgradeHealthRegen(int amount, bool onlyStats);
    void UpgradeBodyDamage(int amount, bool onlyStats);
    void UpgradeBulletSpeed(int amount, bool onlyStats);
    void UpgradeBulletDamage(int amount, bool onlyStats);
    void UpgradeReload(int amount, bool onlyStats);
    void UpgradeMovementSpeed(int amount, bool onlyStats);
    void UpgradePenetration(int amount, bool onlyStats);
    /// The eight operations above for any stat: adds the class's increment for `type` x `amount`
    /// to the tank's base value and, unless `onlyStats`, counts the points and moves the HUD bar.
    void UpgradeStat(UpgradeType type, int amount, bool onlyStats);
    void IncreaseUpgradesLeft();
    void DecreaseUpgradesLeft();
    /// Makes the HUD button of every capped stat unpressable (player only).
    void CheckMaxDisableButtons();
    /// The stats a bot may spend a point on. The list is reused by the next call.
    const std::vector<UpgradeType>& GetAvailableUpgrades();
    /// Points spent on `type` in this life.
    int& SpentPoints(UpgradeType type);

    /// Takes class `bu`: cannons, drones, camera, stats.
    void SetBaseUpgrade(BaseUpgrade* bu);
    /// Takes buff `buff` (none, or a NOTHING record, leaves the stats as they are) and applies it.
    void SetBuff(const BuffInfo* buff);
    /// At levels 15, 30 and 45 offers or takes the next class; from level 60, when no class
    /// change happened and the tank has no real buff, offers or takes a buff.
    void CheckForBaseUpgradeOrBuff();
    /// Offers (player) or takes (bot) the next class; true when there was one.
    bool NextBaseUpgrade();
    /// Offers the player every buff on the HUD, or gives a bot a random one (possibly NOTHING).
    void NextBuff();
    /// Applies `currentBuff` to the stats and shows its effect; nothing for none or NOTHING.
    /// Applying the same buff again (a class change does) adds its health share again, capped
    /// at the maximum.
    void ApplyBuff();
    /// Activates the cannon set named `ID` and records it in currentCanon.
    void SetCanons(std::string_view ID);
    /// Shows the effect of `currentBuff`'s type on the tank (none for NOTHING).
    void ApplyBuffParticles();
    /// Hides all four buff effects.
    void RemoveBuffParticles();
    /// Scales the tank with its level: 0.5 at level 1, full size from level 47.
    void FixScale();
    /// Start of a life: level 1, no experience, root class, no points earned or spent, no
    /// buff and no buff effect, half size. The stats are the caller's to reset.
    void Reset();
    /// Forgets the points spent on every stat (the stats themselves are not lowered).
    void ResetUpgrades();
    /// Re-adds the spent points with the current class's increments.
    void RegainUpgrades();
    /// After a revive, the same life goes on: level, class and buff stay; a drone class's
    /// drones are deployed again and the buff's effect is shown again.
    void Revive();

    /// A bot's renderer left every camera's view.
    void BecameInvisible();
    /// A bot's renderer entered a camera's view.
    void BecameVisible();

    /// Earns the experience of `levels` levels, one level at a time.
    void Debug_EarnLevel(int levels);
    void Debug_Die();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine DelayMaxedLevel_CR();
    std::vector<UpgradeType> availableUpgrades_;
    // One record per cannon set of this tank (by child index), built on first use so class
    // changes never allocate.
    std::vector<CannonInfo> cannonSets_;
};

} // namespace polytank
