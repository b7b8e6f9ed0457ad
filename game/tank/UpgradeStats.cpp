#include "game/tank/UpgradeStats.h"

#include <algorithm>

namespace polytank {

namespace {
// Levels come from the table's own size or the difficulty rule; a stray index reads the
// nearest level rather than memory outside the table.
float At(const std::array<float, 5>& values, int index) {
    return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}
} // namespace

float UpgradeStats::ReturnHealthValue(int index) {
    return At(HealthValues, index);
}
float UpgradeStats::ReturnHealValue(int index) {
    return At(HealValues, index);
}
float UpgradeStats::ReturnSpeedValue(int index) {
    return At(SpeedValues, index);
}
float UpgradeStats::ReturnBodyDamageValue(int index) {
    return At(BodyDamageValues, index);
}
float UpgradeStats::ReturnDamageValue(int index) {
    return At(DamageValues, index);
}
float UpgradeStats::ReturnAttackSpeedValue(int index) {
    return At(AttackSpeedValues, index);
}
float UpgradeStats::ReturnBulletSpeedValue(int index) {
    return At(BulletSpeedValues, index);
}
float UpgradeStats::ReturnBulletPenetrationValue(int index) {
    return At(BulletPenetrationValues, index);
}

} // namespace polytank
