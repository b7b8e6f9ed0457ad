/*
 * Ties each stat's texts and colour to the members that hold its numbers in the class, the buff,
 * the tank, the upgrade manager and the HUD. Callers fetch a row by stat type or by panel position
 * and apply its member pointers to their own objects, so the table holds no state of any tank. The
 * two orders differ: the table follows the enum, and a second array of pointers, built once,
 * follows the panel.
 */
#include "game/tank/StatTable.h"

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/tank/UpgradeStats.h"
#include "game/ui/Game_Gui.h"

namespace polytank {

namespace {

using S = StatsManager;
using U = UpgradeManager;
using G = Game_Gui;
using B = BaseUpgrade;
using F = BuffInfo;
using T = UpgradeType;

// Row order is part of the contract, because Stat indexes by enum value without comparing `type`.
// The `increase` entries call the Increase methods instead of writing the field, which keeps their
// side effects: a health increase rescales current health, and a movement speed increase
// recomputes the top speed.
const std::array<StatRow, kUpgradeTypeCount> kRows{{
    {T::MAX_HEALTH, "Max Health", "maxHealth", 1, engine::Color(0.93f, 0.45f, 0.78f), &B::maxHealth,
     &B::upgradeMaxHealth, &F::maxHealth, &S::_maxHealth, [](S& s, float v) { s.IncreaseHealth(v); },
     &S::maxHealthUpgradeLevel, &UpgradeStats::HealthValues, &U::MAX_HEALTH, &G::maxHealthButton,
     &G::maxHealthBar},
    {T::HEALTH_REGEN, "Health Regen", "healthRegen", 0, engine::Color(0.96f, 0.72f, 0.47f), &B::healthRegen,
     &B::upgradeHealthRegen, &F::healthRegen, &S::_healthRegen,
     [](S& s, float v) { s.IncreaseHealthRegen(v); }, &S::healUpgradeLevel, &UpgradeStats::HealValues,
     &U::HEALTH_REGEN, &G::healthRegenButton, &G::healthRegenBar},
    {T::BODY_DAMAGE, "Body Damage", "bodyDamange", 2, engine::Color(0.66f, 0.48f, 0.96f), &B::bodyDamange,
     &B::upgradeBodyDamange, &F::bodyDamange, &S::_bodyDamange,
     [](S& s, float v) { s.IncreaseBodyDamage(v); }, &S::bodyDamageUpgradeLevel,
     &UpgradeStats::BodyDamageValues, &U::BODY_DAMAGE, &G::bodyDamageButton, &G::bodyDamageBar},
    {T::BULLET_SPEED, "Bullet Speed", "bulletSpeed", 3, engine::Color(0.38f, 0.62f, 0.98f), &B::bulletSpeed,
     &B::upgradeBulletSpeed, &F::bulletSpeed, &S::_bulletSpeed,
     [](S& s, float v) { s.IncreaseBulletSpeed(v); }, &S::bulletSpeedUpgradeLevel,
     &UpgradeStats::BulletSpeedValues, &U::BULLET_SPEED, &G::bulletSpeedButton, &G::bulletSpeedBar},
    {T::BULLET_DAMAGE, "Bullet Damage", "bulletDamage", 5, engine::Color(0.96f, 0.40f, 0.38f),
     &B::bulletDamage, &B::upgradeBulletDamage, &F::bulletDamage, &S::_bulletDamage,
     [](S& s, float v) { s.IncreaseBulletDamage(v); }, &S::damageUpgradeLevel, &UpgradeStats::DamageValues,
     &U::BULLET_DAMAGE, &G::bulletDamageButton, &G::bulletDamageBar},
    {T::RELOAD, "Reload", "reload", 6, engine::Color(0.48f, 0.88f, 0.48f), &B::reload, &B::upgradeReload,
     &F::reload, &S::_reload, [](S& s, float v) { s.IncreaseReload(v); }, &S::attackSpeedUpgradeLevel,
     &UpgradeStats::AttackSpeedValues, &U::RELOAD, &G::reloadButton, &G::reloadBar},
    {T::MOVEMENT_SPEED, "Movement Speed", "movementSpeed", 7, engine::Color(0.36f, 0.88f, 0.92f),
     &B::movementSpeed, &B::upgradeMovementSpeed, &F::movementSpeed, &S::_movementSpeed,
     [](S& s, float v) { s.IncreaseMovementSpeed(v); }, &S::speedUpgradeLevel, &UpgradeStats::SpeedValues,
     &U::MOVEMENT_SPEED, &G::movementSpeedButton, &G::movementSpeedBar},
    {T::PENETRATION, "Penetration", "penetration", 4, engine::Color(0.98f, 0.85f, 0.36f), &B::penetration,
     &B::upgradePenetration, &F::penetration, &S::_penetration,
     [](S& s, float v) { s.IncreasePenetration(v); }, &S::penetrationUpgradeLevel,
     &UpgradeStats::BulletPenetrationValues, &U::PENETRATION, &G::penetrationButton, &G::penetrationBar},
}};

// Inverts `panelRow`: Penetration is last in the table but has panelRow 4, so slot 4 points to it.
// The panelRow values must stay a permutation of 0 to 7, since a duplicate would leave another
// slot null and StatAtPanelRow dereferences its slot.
std::array<const StatRow*, kUpgradeTypeCount> PanelOrder() {
    std::array<const StatRow*, kUpgradeTypeCount> order{};
    for (const StatRow& row : kRows)
        order[static_cast<std::size_t>(row.panelRow)] = &row;
    return order;
}

} // namespace

const std::array<StatRow, kUpgradeTypeCount>& StatTable() {
    return kRows;
}

// The index is not range-checked, so `type` must be one of the eight stats.
const StatRow& Stat(UpgradeType type) {
    return kRows[static_cast<std::size_t>(type)];
}

const StatRow& StatAtPanelRow(int panelRow) {
    // Built on the first call and then reused. The pointers stay valid because kRows is constant
    // and lives as long as the program.
    static const std::array<const StatRow*, kUpgradeTypeCount> order = PanelOrder();
    return *order[static_cast<std::size_t>(panelRow)];
}

} // namespace polytank
