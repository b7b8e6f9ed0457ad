#pragma once
// Paints small sprites for the UI: shapes given as inside-tests in pixel coordinates, blended
// over with a few samples a pixel so their edges are smooth.

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace app {

using engine::Color;

constexpr int kPaintSamples = 3; // per axis: 9 samples a pixel smooth the edges

/// A sprite being painted: shapes given as inside-tests in pixel coordinates, blended over.
struct Painter {
    engine::Sprite& sprite;
    std::vector<Color> rgba;

    explicit Painter(engine::Sprite& s)
        : sprite(s), rgba(static_cast<std::size_t>(s.width * s.height), Color(0.f, 0.f, 0.f, 0.f)) {}

    void Fill(const std::function<bool(float, float)>& inside, Color c) {
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < sprite.width; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kPaintSamples; ++sy)
                    for (int sx = 0; sx < kPaintSamples; ++sx)
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kPaintSamples,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kPaintSamples))
                            ++hits;
                if (!hits) continue;
                float a = c.a * static_cast<float>(hits) / (kPaintSamples * kPaintSamples);
                Color& d = rgba[static_cast<std::size_t>(y * sprite.width + x)];
                float outA = a + d.a * (1.f - a);
                if (outA <= 0.f) continue;
                d.r = (c.r * a + d.r * d.a * (1.f - a)) / outA;
                d.g = (c.g * a + d.g * d.a * (1.f - a)) / outA;
                d.b = (c.b * a + d.b * d.a * (1.f - a)) / outA;
                d.a = outA;
            }
    }

    void Commit() {
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            auto ch = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
            };
            const Color& c = rgba[i];
            sprite.pixels[i] = ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
        }
        ++sprite.version;
    }
};

/// Inside a convex polygon given clockwise or anticlockwise.
inline bool InPolygon(float x, float y, const float* px, const float* py, int n) {
    bool pos = false, neg = false;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        float cross = (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
        if (pos && neg) return false;
    }
    return true;
}

} // namespace app
