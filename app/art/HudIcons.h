#pragma once
// Pictures of the HUD drawn in code into the sprite library: the star of the rank badges.

namespace engine {
struct Sprite;
}

namespace app {

/// A gold five-pointed star, 48 x 48.
engine::Sprite& StarSprite();
/// A cyan gem, 48 x 48: the HUD's gem counter.
engine::Sprite& GemSprite();

} // namespace app
