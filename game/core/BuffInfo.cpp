/*
 * Maps a stat to the buff's bonus fraction for it; a value outside the listed stats reaches the
 * final return and gives 0, no bonus, so a new stat needs its own case here.
 */
#include "game/core/BuffInfo.h"

namespace polytank {

float BuffInfo::Fraction(UpgradeType stat) const {
    switch (stat) {
    case UpgradeType::MAX_HEALTH:
        return maxHealth;
    case UpgradeType::HEALTH_REGEN:
        return healthRegen;
    case UpgradeType::BODY_DAMAGE:
        return bodyDamange;
    case UpgradeType::BULLET_SPEED:
        return bulletSpeed;
    case UpgradeType::BULLET_DAMAGE:
        return bulletDamage;
    case UpgradeType::RELOAD:
        return reload;
    case UpgradeType::MOVEMENT_SPEED:
        return movementSpeed;
    case UpgradeType::PENETRATION:
        return penetration;
    }
    return 0.f;
}

} // namespace polytank
