#pragma once
// The icons of the screens around the match: the gem, the lock and check marks, the sound and
// music switches in both states and a badge per difficulty. Drawn once, kept by the sprite
// library.

namespace engine {
struct Sprite;
}

namespace app::MetaIcons {

engine::Sprite& Gem();
engine::Sprite& Lock();
engine::Sprite& Check();
engine::Sprite& Sound(bool on);
engine::Sprite& Music(bool on);
/// 0 beginner, 1 intermediate, 2 ranked: one, two or three chevrons on a shield.
engine::Sprite& Difficulty(int level);

} // namespace app::MetaIcons
