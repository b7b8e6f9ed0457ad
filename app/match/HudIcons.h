#pragma once
// Pictures of the HUD, drawn in code into the sprite library: the face of each choice button,
// one per class (a card with the tank seen from above with its own barrels) and one per buff
// (a symbol on the colour of its kind), and the star of the rank badges.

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

/// Draws the choice card of every class and buff ("hud/card/" + its icon name) and points its
/// `sprite` at the card.
void DrawChoiceIcons(std::vector<polytank::BaseUpgrade>& classes,
                     const std::vector<std::vector<polytank::CannonSpec>>& cannons,
                     std::vector<polytank::BuffInfo>& buffs);
/// A gold five-pointed star.
engine::Sprite& StarSprite();

} // namespace app
