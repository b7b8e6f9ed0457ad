/*
 * Looks up permanent stat bonuses. The named functions each pass their stat to the ReturnValue
 * that takes a type; it finds the stat's five values through the stat table and hands them to the
 * array version, where the index is clamped, so they all share one bounds rule.
 */
#include "game/tank/UpgradeStats.h"

#include "game/tank/StatTable.h"

#include <algorithm>

namespace polytank {

float UpgradeStats::ReturnValue(const std::array<float, 5>& values, int index) {
    // Levels come from the table's own size or the difficulty rule; a stray index reads the
    // nearest level rather than memory outside the table.
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

float UpgradeStats::ReturnValue(UpgradeType type, int index) {
    // The row's pointer is dereferenced unchecked, so each row needs a bonus array.
    return ReturnValue(*Stat(type).permanentBonus, index);
}

float UpgradeStats::ReturnHealthValue(int index) {
    return ReturnValue(UpgradeType::MAX_HEALTH, index);
}
float UpgradeStats::ReturnHealValue(int index) {
    return ReturnValue(UpgradeType::HEALTH_REGEN, index);
}
float UpgradeStats::ReturnSpeedValue(int index) {
    return ReturnValue(UpgradeType::MOVEMENT_SPEED, index);
}
float UpgradeStats::ReturnBodyDamageValue(int index) {
    return ReturnValue(UpgradeType::BODY_DAMAGE, index);
}
float UpgradeStats::ReturnDamageValue(int index) {
    return ReturnValue(UpgradeType::BULLET_DAMAGE, index);
}
float UpgradeStats::ReturnAttackSpeedValue(int index) {
    return ReturnValue(UpgradeType::RELOAD, index);
}
float UpgradeStats::ReturnBulletSpeedValue(int index) {
    return ReturnValue(UpgradeType::BULLET_SPEED, index);
}
float UpgradeStats::ReturnBulletPenetrationValue(int index) {
    return ReturnValue(UpgradeType::PENETRATION, index);
}

} // namespace polytank
