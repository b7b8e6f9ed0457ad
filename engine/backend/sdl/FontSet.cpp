#include "engine/backend/sdl/FontSet.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Pixel heights at a 720-pixel screen: small print up to headline figures.
constexpr float kLadder[] = {13.f, 16.f, 20.f, 25.f, 32.f, 42.f, 56.f, 76.f};

// Latin with accents (nicknames), punctuation, arrows, a few symbols the menus use.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0x2190, 0x2193,
                           0x2605, 0x2606, 0x2665, 0x2665, 0x266A, 0x266B, 0x2713, 0x2717, 0};

bool ReadFile(const std::string& path, std::vector<char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool FindFont(const char* file, std::vector<char>& out) {
    std::string debian = std::string("/usr/share/fonts/truetype/dejavu/") + file;
    if (ReadFile(debian, out)) return true;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "fonts/" + file;
        SDL_free(base);
        if (ReadFile(beside, out)) return true;
    }
    return false;
}

} // namespace

void FontSet::LoadFiles() {
    if (!FindFont("DejaVuSans.ttf", regularData_))
        Log::Warning("ui", "DejaVuSans.ttf not found (install fonts-dejavu-core); using the built-in font");
    if (!FindFont("DejaVuSans-Bold.ttf", boldData_)) boldData_ = regularData_;
}

bool FontSet::Prepare(ImFontAtlas& atlas, int screenHeight) {
    float want = std::clamp(static_cast<float>(screenHeight) / 720.f, 1.f, 3.f);
    // Rebake only on a real change of scale, not on every pixel of a resize.
    if (scale_ > 0.f && std::fabs(want - scale_) / scale_ < 0.2f) return false;
    scale_ = want;
    atlas.Clear();
    sizes_.clear();
    regular_.clear();
    bold_.clear();
    atlas.TexDesiredWidth = 4096;
    for (float base : kLadder) {
        float px = std::round(base * scale_);
        sizes_.push_back(px);
        if (regularData_.empty()) {
            ImFontConfig cfg;
            cfg.SizePixels = px;
            ImFont* f = atlas.AddFontDefault(&cfg);
            regular_.push_back(f);
            bold_.push_back(f);
            continue;
        }
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false; // the file bytes stay with us across rebakes
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        regular_.push_back(atlas.AddFontFromMemoryTTF(
            regularData_.data(), static_cast<int>(regularData_.size()), px, &cfg, kRanges));
        bold_.push_back(atlas.AddFontFromMemoryTTF(boldData_.data(), static_cast<int>(boldData_.size()), px,
                                                   &cfg, kRanges));
    }
    if (!atlas.Build()) {
        Log::Error("ui", "font atlas could not be built; text falls back to the built-in font");
        atlas.Clear();
        sizes_.assign(1, 13.f);
        ImFont* f = atlas.AddFontDefault();
        regular_.assign(1, f);
        bold_.assign(1, f);
        atlas.Build();
    }
    return true;
}

ImFont* FontSet::Pick(float pixels, bool bold) const {
    const std::vector<ImFont*>& fonts = bold ? bold_ : regular_;
    // The smallest bake at least this tall (a hair of upscaling is invisible).
    for (std::size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i] >= pixels * 0.94f) return fonts[i];
    return fonts.back();
}

} // namespace engine
