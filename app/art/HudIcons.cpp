#include "app/art/HudIcons.h"

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {

using engine::Color;

namespace {

constexpr int kSamples = 3; // per axis: 9 samples a pixel smooth the edges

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
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples))
                            ++hits;
                if (!hits) continue;
                float a = c.a * static_cast<float>(hits) / (kSamples * kSamples);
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
bool InPolygon(float x, float y, const float* px, const float* py, int n) {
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

} // namespace

engine::Sprite& StarSprite() {
    engine::Sprite& s = engine::SpriteLibrary::Create("hud/star", 48, 48);
    Painter p(s);
    float px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        float a = (static_cast<float>(k) * 36.f - 90.f) * engine::Mathf::Deg2Rad;
        float r = k % 2 == 0 ? 22.f : 9.5f;
        px[k] = 24.f + std::cos(a) * r;
        py[k] = 25.f + std::sin(a) * r;
    }
    // A star is not convex: fill it as five triangles around the centre plus the core.
    auto inStar = [&](float x, float y) {
        for (int k = 0; k < 10; k += 2) {
            int prev = (k + 9) % 10, next = (k + 1) % 10;
            float tx[3] = {px[prev], px[k], px[next]}, ty[3] = {py[prev], py[k], py[next]};
            if (InPolygon(x, y, tx, ty, 3)) return true;
        }
        float cxs[5], cys[5];
        for (int k = 0; k < 5; ++k) {
            cxs[k] = px[2 * k + 1];
            cys[k] = py[2 * k + 1];
        }
        return InPolygon(x, y, cxs, cys, 5);
    };
    p.Fill(inStar, Color(1.f, 0.80f, 0.18f));
    p.Commit();
    return s;
}

engine::Sprite& GemSprite() {
    engine::Sprite& s = engine::SpriteLibrary::Create("hud/gem", 48, 48);
    Painter p(s);
    // A cut gem seen from above: a cyan rhombus with a lighter upper facet.
    const float ox[4] = {24.f, 43.f, 24.f, 5.f}, oy[4] = {3.f, 24.f, 45.f, 24.f};
    const float fx[4] = {24.f, 35.f, 24.f, 13.f}, fy[4] = {9.f, 22.f, 26.f, 22.f};
    p.Fill([&](float x, float y) { return InPolygon(x, y, ox, oy, 4); }, Color(0.16f, 0.72f, 0.86f));
    p.Fill([&](float x, float y) { return InPolygon(x, y, fx, fy, 4); }, Color(0.62f, 0.95f, 1.f));
    p.Commit();
    return s;
}

} // namespace app
