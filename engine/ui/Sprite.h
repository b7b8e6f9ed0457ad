#pragma once
// An image for UI widgets: RGBA pixels, usually drawn by the game itself (icons, badges).
// Sprites are owned by the SpriteLibrary and referenced by pointer; they live for the process.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // RGBA8, row 0 at the top
    std::uint32_t textureId = 0;       // set by the renderer when uploaded
    std::uint32_t version = 1;         // bump after changing pixels
};

namespace SpriteLibrary {
/// Creates (or replaces the pixels of) the named sprite and returns it.
Sprite& Create(std::string_view name, int width, int height);
/// The named sprite, or nullptr.
Sprite* Find(std::string_view name);
} // namespace SpriteLibrary

} // namespace engine
