#include "app/art/HudIcons.h"

#include "app/art/Painter.h"

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <cmath>

namespace app {

using engine::Color;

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

engine::Sprite& DifficultySprite(int level) {
    level = std::clamp(level, 0, 2);
    static const char* kNames[] = {"menu/difficulty0", "menu/difficulty1", "menu/difficulty2"};
    static const Color kFaces[] = {Color(0.36f, 0.78f, 0.45f), Color(0.98f, 0.68f, 0.22f),
                                   Color(0.92f, 0.32f, 0.30f)};
    engine::Sprite& s = engine::SpriteLibrary::Create(kNames[level], 64, 64);
    Painter p(s);
    auto disc = [](float r) {
        return [r](float x, float y) { return (x - 32.f) * (x - 32.f) + (y - 32.f) * (y - 32.f) < r * r; };
    };
    p.Fill(disc(31.f), Color(0.10f, 0.12f, 0.17f));
    p.Fill(disc(27.f), kFaces[level]);
    // Chevrons pointing up, stacked from the bottom: one per step of difficulty.
    const int chevrons = level + 1;
    for (int c = 0; c < chevrons; ++c) {
        const float tip =
            32.f + (static_cast<float>(chevrons) - 1.f) * 6.f - static_cast<float>(c) * 12.f - 8.f;
        auto chevron = [tip](float x, float y) {
            const float dx = std::fabs(x - 32.f);
            const float top = tip + dx * 0.8f;
            return dx < 14.f && y > top && y < top + 6.5f;
        };
        p.Fill(chevron, Color(1.f, 1.f, 1.f, 0.95f));
    }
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
