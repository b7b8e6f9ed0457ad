#pragma once
// DejaVu Sans, regular and bold, baked into one Dear ImGui atlas at a ladder of pixel sizes
// so text at any size is drawn from a bake at or just above it (crisp, never blown up much).
// The ladder scales with the screen, so high-DPI and large windows get sharper bakes.
// Internal to the SDL backend.

#include <imgui.h>

#include <string>
#include <vector>

namespace engine {

class FontSet {
public:
    /// Loads the font files (Debian's path, then next to the executable). Without them the
    /// built-in ImGui font is used and a warning logged.
    void LoadFiles();
    /// Bakes the atlas for a screen `screenHeight` pixels tall; returns true when the atlas
    /// changed and its texture must be uploaded again.
    bool Prepare(ImFontAtlas& atlas, int screenHeight);
    /// The font to draw `pixels` tall text with.
    ImFont* Pick(float pixels, bool bold) const;
    float scale() const { return scale_; }

private:
    std::vector<char> regularData_, boldData_;
    std::vector<float> sizes_;
    std::vector<ImFont*> regular_, bold_;
    float scale_ = 0.f; // ladder scale of the current bake, 0 before the first
};

} // namespace engine
