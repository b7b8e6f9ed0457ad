#pragma once
// One tank class of the class tree: a named data asset whose `parent` names the class it
// evolves from. Base stats, per-point increments, recoil, camera view and fighting mode.

#include "game/core/GameTypes.h"

#include <string>

namespace engine {
struct Sprite;
}

namespace polytank {

struct BaseUpgrade {
    std::string name;   // asset name: the class's key, also the name of its cannon set on every tank
    std::string parent; // asset name of the class this one evolves from; empty for the root
    std::string title;  // shown on the class-choice button
    std::string role;   // one line under the title: what this class does that its siblings do not
    engine::Sprite* sprite = nullptr; // icon on the class-choice button
    std::string icon;                 // name of that icon in the sprite library

    float maxHealth = 60;     // health points
    float healthRegen = 3;    // percent of maximum health per second
    float bodyDamange = 5;    // ramming damage
    float bulletSpeed = 9;    // units per second
    float bulletDamage = 7;   // damage per bullet
    float reload = 1.5f;      // shots per second
    float movementSpeed = 25; // driving force
    float penetration = 1;    // bullet penetration budget

    float upgradeMaxHealth = 20;     // added to maxHealth per point spent
    float upgradeHealthRegen = 0.5f; // likewise for healthRegen
    float upgradeBodyDamange = 3;    // likewise for bodyDamange
    float upgradeBulletSpeed = 1;    // likewise for bulletSpeed
    float upgradeBulletDamage = 3;   // likewise for bulletDamage
    float upgradeReload = 0.2f;      // likewise for reload
    float upgradeMovementSpeed = 1;  // likewise for movementSpeed
    float upgradePenetration = 0.5f; // likewise for penetration

    float shootForce = 1.5f; // recoil impulse of one volley, shared among the cannons; adds to top speed
    float FOV = 60;          // camera field of view in degrees for the player in this class
    CannonType cannonType = CannonType::NORMAL_CANNONS;
    MobType mobType = MobType::TRIANGLE;
};

} // namespace polytank
