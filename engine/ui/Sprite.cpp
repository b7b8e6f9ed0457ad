#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <memory>

namespace engine::SpriteLibrary {

namespace {
// Sprites are handed out by pointer and live for the process, so they sit behind unique_ptr.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& All() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> all;
    return all;
}
constexpr int kMaxSide = 4096; // pixels; larger requests are a bug, not a texture
} // namespace

Sprite& Create(std::string_view name, int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("ui", "sprite '" + std::string(name) + "' has an unusable size " + std::to_string(width) +
                             "x" + std::to_string(height) + "; clamped to 0.." + std::to_string(kMaxSide));
        width = std::clamp(width, 0, kMaxSide);
        height = std::clamp(height, 0, kMaxSide);
    }
    auto& slot = All()[std::string(name)];
    if (!slot) slot = std::make_unique<Sprite>();
    slot->name = std::string(name);
    slot->width = width;
    slot->height = height;
    slot->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    ++slot->version;
    return *slot;
}

Sprite* Find(std::string_view name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.get();
}

} // namespace engine::SpriteLibrary
