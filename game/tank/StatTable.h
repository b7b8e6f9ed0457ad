#pragma once
// The eight tank stats side by side: everything that differs from one stat to the next, in one
// row per `UpgradeType`, so code that treats every stat alike loops over the table instead of
// switching over the type.

#include "game/core/GameTypes.h"

#include "engine/math/Math.h"

#include <array>
#include <string_view>

namespace engine {
class Button;
class Slider;
} // namespace engine

namespace polytank {

struct BaseUpgrade;
struct BuffInfo;
struct Game_Gui;
class StatsManager;
class UpgradeManager;

/// Number of permanent levels a stat has (the permanent table's length).
inline constexpr int kPermanentStatLevels = 5;

struct StatRow {
    UpgradeType type;
    std::string_view label; // the level-up panel's row text
    std::string_view key;   // the stat's key in the class and buff files
    int panelRow;           // row on the level-up panel, 0 at the top; keyboard key panelRow + 1
    engine::Color color;    // the row's key, bar and button colour

    float BaseUpgrade::*classValue;                      // the class's base value
    float BaseUpgrade::*classIncrement;                  // what one spent point adds, for the class
    float BuffInfo::*buffFraction;                       // a buff's share added to the stat
    float StatsManager::*baseValue;                      // the tank's base value (class plus spent points)
    void (*increase)(StatsManager& stats, float amount); // raises the base value
    int StatsManager::*permanentLevel;                   // the tank's permanent level (0 .. 4)
    const std::array<float, kPermanentStatLevels>* permanentBonus; // bonus per permanent level
    int UpgradeManager::*spentPoints;                              // points spent on the stat in this life
    engine::Button* Game_Gui::*button;                             // the HUD's "+" button
    engine::Slider* Game_Gui::*bar;                                // the HUD's bar of spent points
};

/// The rows in `UpgradeType` order: `StatTable()[i].type == UpgradeType(i)`.
const std::array<StatRow, kUpgradeTypeCount>& StatTable();
/// The row of `type`.
const StatRow& Stat(UpgradeType type);
/// The row at panel position `panelRow` (0 .. 7), that is, the stat keyboard key panelRow + 1
/// spends a point on.
const StatRow& StatAtPanelRow(int panelRow);

} // namespace polytank
