#pragma once
// The permanent stat bonuses by level (0 to 4). Every tank adds the value for its permanent
// level to a stat's buffed base value, before a bot's penalty and difficulty.

#include "game/core/GameTypes.h"

#include <array>

namespace polytank {

struct UpgradeStats {
    static constexpr std::array<float, 5> HealthValues{0, 10, 20, 35, 60};
    static constexpr std::array<float, 5> HealValues{0, 0.3f, 0.7f, 1.2f, 2};
    static constexpr std::array<float, 5> SpeedValues{0, 0.3f, 0.7f, 1.2f, 2};
    static constexpr std::array<float, 5> BodyDamageValues{0, 2, 6, 10, 15};
    static constexpr std::array<float, 5> DamageValues{0, 1, 2.5f, 4, 6};
    static constexpr std::array<float, 5> AttackSpeedValues{0, 0.1f, 0.2f, 0.3f, 0.4f};
    static constexpr std::array<float, 5> BulletSpeedValues{0, 0.5f, 1.2f, 2, 3};
    static constexpr std::array<float, 5> BulletPenetrationValues{0, 0.1f, 0.3f, 0.5f, 0.75f};
    /// Gem price of each level; its length is the number of levels.
    static constexpr std::array<int, 5> prices{0, 100, 225, 400, 600};

    /// The bonus in `values` at permanent level `index`; an index outside 0 .. 4 reads the
    /// nearest level.
    static float ReturnValue(const std::array<float, 5>& values, int index);
    /// The bonus of stat `type` at permanent level `index` (0 .. 4, clamped).
    static float ReturnValue(UpgradeType type, int index);
    /// Maximum health bonus at permanent level `index` (0 .. 4).
    static float ReturnHealthValue(int index);
    /// Regeneration bonus, percent per second.
    static float ReturnHealValue(int index);
    /// Driving force bonus.
    static float ReturnSpeedValue(int index);
    /// Ramming damage bonus.
    static float ReturnBodyDamageValue(int index);
    /// Bullet damage bonus.
    static float ReturnDamageValue(int index);
    /// Shots per second bonus.
    static float ReturnAttackSpeedValue(int index);
    /// Bullet speed bonus.
    static float ReturnBulletSpeedValue(int index);
    /// Penetration bonus.
    static float ReturnBulletPenetrationValue(int index);
};

} // namespace polytank
