/*
 * Draws the gold star of the HUD into a library sprite through Painter, with its ten corners
 * computed from angles and two radii.
 */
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
    // Even corners are tips at radius 22, odd ones notches at 9.5. Starting at -90 degrees puts
    // the first tip straight up, at (24, 3).
    for (int k = 0; k < 10; ++k) {
        float a = (static_cast<float>(k) * 36.f - 90.f) * engine::Mathf::Deg2Rad;
        float r = k % 2 == 0 ? 22.f : 9.5f;
        px[k] = 24.f + std::cos(a) * r;
        py[k] = 25.f + std::sin(a) * r;
    }
    // A star is not convex: fill it as five triangles around the centre plus the core.
    auto inStar = [&](float x, float y) {
        for (int k = 0; k < 10; k += 2) {
            // Adding 9 modulo 10 steps back one corner without going negative: tip 0 lies between
            // notches 9 and 1.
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

} // namespace app
