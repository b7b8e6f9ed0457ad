#pragma once
// Icons of the HUD, drawn in code into the sprite library: one per class (the tank seen from
// above with its own barrels), one per buff (a symbol on the colour of its kind) and the star
// of the rank badges.

#include "game/core/ClassCatalogue.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace polytank {
struct BaseUpgrade;
struct BuffInfo;
} // namespace polytank

namespace app {

/// Pixel size of a choice button's face (the icon fills it, title strip included).
inline constexpr int kChoiceIconWidth = 120;
inline constexpr int kChoiceIconHeight = 140;

/// Draws the icon of every class and buff under its `icon` name and points `sprite` at it.
void DrawChoiceIcons(std::vector<polytank::BaseUpgrade>& classes,
                     const std::vector<std::vector<polytank::CannonSpec>>& cannons,
                     std::vector<polytank::BuffInfo>& buffs);
/// A gold five-pointed star.
engine::Sprite& StarSprite();

} // namespace app
