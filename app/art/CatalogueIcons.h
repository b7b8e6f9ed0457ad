#pragma once
// Draws the icons of the class-choice and buff buttons: a class's icon is its tank seen from
// above with its own cannon layout; a buff's icon is a badge coloured and marked by its type.
// Icons are sprites of the engine's sprite library, named by the data's "icon" field.

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/core/ClassCatalogue.h"

#include "engine/math/Math.h"

#include <vector>

namespace engine {
struct Sprite;
}

namespace app {

/// Side of every icon, pixels.
inline constexpr int kIconSize = 64;

/// The colour of a cannon of this shape, on the tank and on its icon alike: grey barrels, slate
/// drone launchers, bronze mine layers, dark steel spikes.
engine::Color CannonColor(polytank::CannonShape shape);

/// The icon of a class with its cannon set (drawn once per name, then reused).
engine::Sprite& ClassIcon(const polytank::BaseUpgrade& bu, const std::vector<polytank::CannonSpec>& cannons);
/// The icon of a buff.
engine::Sprite& BuffIcon(const polytank::BuffInfo& buff);
/// Gives the classes [begin, end) of `classes` their icons (a slice, so a scene loading in the
/// background can draw them over several frames).
void AttachClassIcons(std::vector<polytank::BaseUpgrade>& classes, const polytank::ClassCatalogue& catalogue,
                      std::size_t begin, std::size_t end);
/// Gives every buff its icon.
void AttachBuffIcons(std::vector<polytank::BuffInfo>& buffs);
/// Gives every class and buff its icon.
void AttachIcons(std::vector<polytank::BaseUpgrade>& classes, const polytank::ClassCatalogue& catalogue,
                 std::vector<polytank::BuffInfo>& buffs);

} // namespace app
