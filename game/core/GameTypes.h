#pragma once
// The enumerations every subsystem shares. Their values live in memory only; nothing stores
// them, so their order may follow the game's tables.

namespace polytank {

/// The eight tank stats, in the order every stat table uses.
enum class UpgradeType {
    MAX_HEALTH,
    HEALTH_REGEN,
    BODY_DAMAGE,
    BULLET_SPEED,
    BULLET_DAMAGE,
    RELOAD,
    MOVEMENT_SPEED,
    PENETRATION,
};
/// Number of `UpgradeType` values.
inline constexpr int kUpgradeTypeCount = 8;

/// What a buff does; `NOTHING` marks a record that is no buff at all.
enum class BuffType { NOTHING, DAMAGE, HEALTH, SPEED, HEAL };

/// How a class fights: bullets, nothing (rammers) or drones.
enum class CannonType { NORMAL_CANNONS, NO_CANNONS, MOB_GENERATING_CANNONS };

/// Which drones a drone class launches.
enum class MobType { TRIANGLE, SQUARE };

/// How a tank's body turns when it aims, and whether it rolls.
enum class RotateType { MESH = 0, CANNON = 1, ROLLING = 2 };

/// The three kinds of drifting shapes.
enum class Shapes { Cube = 0, Pyramid = 1, IcoSphere = 2 };

/// The four states of a bot's behaviour.
enum class MovementStages { NORMAL = 0, HUNT = 1, FARM = 2, RUN = 3 };

/// The menu screen state.
enum class WhichGuiIsOpen {
    Between,
    CanQuit,
    Settings_Gui,
    AIDifficulty,
    Game_Gui,
    ShopSelect_Gui,
    Shop_Gui,
    UpgradeStats_Gui,
    Tutorial_Gui,
};

/// Which reward button the player pressed last.
enum class LastPressed_AdButton { EarnConsumable, Revive };

/// The sections of the skin shop.
enum class ShopSelected { Classic, Legendary, Hats };

} // namespace polytank
