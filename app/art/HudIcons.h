#pragma once
// Pictures of the HUD and the menus drawn in code into the sprite library: the star of the rank
// badges, the difficulty emblems and the gem.

namespace engine {
struct Sprite;
}

namespace app {

/// A gold five-pointed star, 48 x 48.
engine::Sprite& StarSprite();
/// A round emblem of difficulty `level` (0 beginner, 1 intermediate, 2 ranked): one, two or
/// three chevrons on green, amber or red, 64 x 64.
engine::Sprite& DifficultySprite(int level);
/// A cyan gem, 48 x 48: the HUD's gem counter.
engine::Sprite& GemSprite();

} // namespace app
