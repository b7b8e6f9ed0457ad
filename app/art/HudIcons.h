#pragma once
// Pictures of the HUD drawn in code into the sprite library: the star of the rank badges. The
// gem and the difficulty badges are MetaIcons', shared by the HUD and every screen.

namespace engine {
struct Sprite;
}

namespace app {

/// A gold five-pointed star, 48 x 48.
engine::Sprite& StarSprite();

} // namespace app
