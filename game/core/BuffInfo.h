#pragma once
// One buff of the buff catalogue. Each float is a fractional bonus on the matching base stat
// while the buff is active; `type` NOTHING marks a record that is no buff at all.

#include "game/core/GameTypes.h"

#include <string>

namespace engine {
struct Sprite;
}

namespace polytank {

struct BuffInfo {
    int ID = 0;
    std::string title;                // shown on the buff button
    engine::Sprite* sprite = nullptr; // shown on the buff button
    std::string icon;                 // name of that icon in the sprite library
    BuffType type = BuffType::NOTHING;
    float maxHealth = 0; // fraction added to the base maximum health (0.2 = +20 %)
    float healthRegen = 0;
    float bodyDamange = 0;
    float bulletSpeed = 0;
    float bulletDamage = 0;
    float reload = 0;
    float movementSpeed = 0;
    float penetration = 0;

    /// The fraction for one stat.
    float Fraction(UpgradeType type) const;
};

} // namespace polytank
