#pragma once
// A tank's eight stats and its health. Each stat keeps a base value (class and spent points)
// and is read as the effective value: the buff, the permanent level, and for bots a
// level-dependent penalty and the difficulty on top. Takes damage with a push, regenerates
// after a pause, decides death and the killer's reward, and keeps the health display current.

#include "game/core/GameTypes.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace polytank {

class AllReferencesManager;
struct BuffInfo;

class StatsManager : public engine::Component {
    POLY_COMPONENT(StatsManager)
public:
    AllReferencesManager* localReferencesManager = nullptr;
    engine::GameObject* canvasEnemy = nullptr;   // a bot's overhead canvas (name, level, bar)
    engine::Transform* healthBarEnemy = nullptr; // a bot's health bar: x scale = health fraction
    engine::GameObject* star1 = nullptr;         // star badges: exactly one shows the rating
    engine::GameObject* star2 = nullptr;
    engine::GameObject* star3 = nullptr;
    bool neverDie = false; // spawn protection: no damage while set
    float penalty = 0;     // a bot's penalty fraction as SetPenalty last computed it (0 for the player)

    float maxVelocity = 0; // top speed, units per second
    float health = 0;      // current health points

    // Base values (class plus spent points).
    float _maxHealth = 60;
    float _healthRegen = 3;
    float _bodyDamange = 5;
    float _bulletSpeed = 9;
    float _bulletDamage = 7;
    float _reload = 1.5f;
    float _movementSpeed = 25;
    float _penetration = 1;

    static constexpr float mass = 1; // divisor of the top speed
    static constexpr float drag = 2; // divisor of the top speed
    bool isDead = false;             // killed; takes no more damage until ResetDead
    bool unbeatable = false;         // takes no damage (developer switch)

    // Permanent level per stat, an index into UpgradeStats.
    int maxHealthUpgradeLevel = 0;
    int damageUpgradeLevel = 0;
    int speedUpgradeLevel = 0;
    int bodyDamageUpgradeLevel = 0;
    int healUpgradeLevel = 0;
    int attackSpeedUpgradeLevel = 0;
    int bulletSpeedUpgradeLevel = 0;
    int penetrationUpgradeLevel = 0;
    int stars = 0; // the star rating shown, 0 to 3

    const BuffInfo* currentBuff = nullptr;           // the active buff, or none
    static constexpr float easyPenalty = 0.75f;      // a bot's penalty at level 0
    static constexpr int easyPenaltyEndLevel = 30;   // bot level at which the early penalty is 0
    static constexpr float hardPenalty = -0.25f;     // final penalty once the player reached level 50
    static constexpr float hardPenaltyEndTime = 300; // seconds over which that bonus grows
    static constexpr float waitHealthRegen = 5;      // seconds without damage before regenerating

    // ---- Effective stats ----------------------------------------------------------------------
    // Each reads its base value through ApplyMultipliers; reading changes nothing.
    float maxHealth() const;     // health points
    float healthRegen() const;   // percent of maximum health per second
    float bodyDamange() const;   // health points a ram takes from what it touches, per contact
    float bulletSpeed() const;   // units per second
    float bulletDamage() const;  // health points one bullet takes from what it hits
    float reload() const;        // shots per second
    float movementSpeed() const; // driving force
    /// A bullet's penetration budget, in hit costs (no unit of its own): a shape eats 1.5, a
    /// tank's body 3, a clashing bullet or drone its own budget; the bullet stops once what was
    /// eaten reaches the budget.
    float penetration() const;
    /// health / effective maximum health.
    float healthPercent() const;
    /// Seconds between two shots: 1 / effective reload, or 1 when that is not positive.
    float timeBetweenSots() const;

    /// The effective value of `val` for stat `type`: buff, permanent level, penalty, difficulty.
    float ApplyMultipliers(float val, UpgradeType type) const;
    /// `val` + `val` x the active buff's fraction for `type`; `val` without a buff.
    float ApplyBuff(float val, UpgradeType type) const;
    /// `val` + the permanent table's bonus at this tank's permanent level for `type`.
    float ApplyUpgradedStats(float val, UpgradeType type) const;
    /// For a bot `val` - CurrentPenalty() x `val`; any other tank's `val` unchanged.
    float ApplyPenalty(float val) const;
    /// For a bot `val` x the difficulty's stat multiplier; any other tank's `val` unchanged.
    float ApplyDifficulty(float val) const;
    /// A bot's penalty fraction now: from 0.75 at level 0 down to 0 at level 30, or, once the
    /// player has reached level 50, from 0 to -0.25 (a bonus) over five minutes. 0 for any
    /// other tank.
    float CurrentPenalty() const;
    /// Stores a bot's CurrentPenalty() in `penalty`; changes nothing for any other tank.
    void SetPenalty();

    /// Applies a hit pushing the tank along `direction` (from the attacker) with impulse
    /// `force`. Returns the attacker's reward (experience + 10) on a kill, else 0.
    float TakeDamage(float dmg, engine::Vector3 direction, float force);

    // Base value increases (upgrade points, level-ups, class changes).
    void IncreaseHealth(float amount); // keeps the health fraction
    void IncreaseHealthRegen(float amount);
    void IncreaseBodyDamage(float amount);
    void IncreaseBulletSpeed(float amount);
    void IncreaseBulletDamage(float amount);
    void IncreaseReload(float amount);
    void IncreaseMovementSpeed(float amount); // also recomputes maxVelocity
    void IncreasePenetration(float amount);

    /// Activates `buff` (none clears it): health grows by the buff's share of the maximum
    /// before it, capped at the new maximum, so a full tank stays full.
    void ApplyBuff(const BuffInfo* buff);

    /// Takes the current class's base values, keeping the health fraction.
    void InitializeStats();
    /// Full health; stops regeneration.
    void ResetHealth();
    /// No buff, the class's base values, full health, no regeneration running. `isDead`
    /// stays as it is (ResetDead clears it).
    void Reset();
    /// Lets the tank take damage and die again (a new life or a revive).
    void ResetDead();
    /// Sets the permanent levels and the star badge; returns the star count.
    int SetUpgradeLevels();
    /// Recomputes maxVelocity from the effective movement speed and the class's shootForce.
    void UpdateMaxVelocity();

    // Health display.
    void CheckChangeSlider();
    void CheckResetSlider();
    void InitSlider();

    /// The regeneration routine (at most one per tank).
    engine::Routine HealthRegen();

    /// A bot's renderer left every camera's view.
    void BecameInvisible();
    /// A bot's renderer entered a camera's view.
    void BecameVisible();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void InitSlider(bool withMaximum);
};

} // namespace polytank
