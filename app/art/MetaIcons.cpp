/*
 * Paints the menu icons as layers of simple inside-tests, each layer covering the ones before it.
 * Every icon function gets its sprite by name, fills a Painter with shapes in 64-pixel coordinates
 * and ends with Commit, without which nothing painted would reach the sprite. The switches use a
 * different name for each state, and so do the difficulty badges for each level.
 */
#include "app/art/MetaIcons.h"

#include "app/art/Painter.h"

#include <cmath>
#include <string>

namespace app::MetaIcons {

using engine::Sprite;

namespace {

constexpr int kSize = 64;

bool InCircle(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

/// Near the segment (ax, ay)-(bx, by), within half of `width`.
bool OnSegment(float x, float y, float ax, float ay, float bx, float by, float width) {
    // Projects the point onto the line and clamps to the ends, which gives the stroke round caps.
    // The two ends must differ, because the squared length is the divisor. The distance is
    // compared squared: width 6 accepts points up to 3 pixels away.
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    const float dx = x - (ax + vx * t), dy = y - (ay + vy * t);
    return dx * dx + dy * dy <= width * width * 0.25f;
}

const Color kInk(0.96f, 0.97f, 0.99f);
const Color kOffInk(0.62f, 0.65f, 0.70f);
const Color kSlash(0.95f, 0.36f, 0.33f);

// Must come after the icon's own shapes, since it is meant to cross over them.
void Slash(Painter& p) {
    p.Fill([](float x, float y) { return OnSegment(x, y, 12, 12, 52, 52, 6); }, kSlash);
}

} // namespace

Sprite& Gem() {
    Sprite& s = engine::SpriteLibrary::Create("meta/gem", kSize, kSize);
    Painter p(s);
    const float ox[] = {32, 54, 32, 10}, oy[] = {6, 26, 58, 26};
    p.Fill([&](float x, float y) { return InPolygon(x, y, ox, oy, 4); }, Color(0.20f, 0.74f, 0.95f));
    // Upper facet: it shares the top and side corners of the outline but ends at y 30 instead of
    // 58, so the darker blue shows below.
    const float tx[] = {32, 54, 32, 10}, ty[] = {6, 26, 30, 26};
    p.Fill([&](float x, float y) { return InPolygon(x, y, tx, ty, 4); }, Color(0.55f, 0.90f, 1.f));
    const float hx[] = {32, 40, 32, 24}, hy[] = {10, 24, 27, 24};
    p.Fill([&](float x, float y) { return InPolygon(x, y, hx, hy, 4); }, Color(0.92f, 0.99f, 1.f, 0.9f));
    p.Commit();
    return s;
}

Sprite& Lock() {
    Sprite& s = engine::SpriteLibrary::Create("meta/lock", kSize, kSize);
    Painter p(s);
    p.Fill(
        [](float x, float y) {
            // The shackle is a ring 6 pixels thick, cut off below y 28. The two boxes that follow
            // continue it at the same x, 17 to 23 and 41 to 47, and the body painted later hides
            // their lower ends.
            const bool ring = InCircle(x, y, 32, 26, 15) && !InCircle(x, y, 32, 26, 9);
            return ring && y < 28;
        },
        kInk);
    p.Fill([](float x, float y) { return InBox(x, y, 17, 24, 23, 32) || InBox(x, y, 41, 24, 47, 32); }, kInk);
    p.Fill([](float x, float y) { return InBox(x, y, 12, 30, 52, 58); }, Color(0.98f, 0.78f, 0.28f));
    p.Fill([](float x, float y) { return InCircle(x, y, 32, 41, 4.5f) || InBox(x, y, 30, 41, 34, 50); },
           Color(0.35f, 0.24f, 0.06f));
    p.Commit();
    return s;
}

Sprite& Check() {
    Sprite& s = engine::SpriteLibrary::Create("meta/check", kSize, kSize);
    Painter p(s);
    p.Fill([](float x, float y) { return InCircle(x, y, 32, 32, 29); }, Color(0.30f, 0.78f, 0.42f));
    // Both strokes end at (28, 44), where their round caps merge into a smooth corner.
    p.Fill([](float x,
              float y) { return OnSegment(x, y, 17, 33, 28, 44, 8) || OnSegment(x, y, 28, 44, 47, 21, 8); },
           kInk);
    p.Commit();
    return s;
}

Sprite& Sound(bool on) {
    Sprite& s = engine::SpriteLibrary::Create(on ? "meta/sound_on" : "meta/sound_off", kSize, kSize);
    Painter p(s);
    const Color ink = on ? kInk : kOffInk;
    const float cx[] = {20, 34, 34, 20}, cy[] = {24, 12, 52, 40};
    // Joining the box and the cone in one test counts their overlap once.
    p.Fill([&](float x, float y) { return InBox(x, y, 10, 24, 22, 40) || InPolygon(x, y, cx, cy, 4); }, ink);
    if (on) {
        for (float r : {12.f, 21.f})
            p.Fill(
                [r](float x, float y) {
                    const float d = std::sqrt((x - 34) * (x - 34) + (y - 32) * (y - 32));
                    // Keeps a band about 5 pixels thick around radius `r`, right of the cone, and
                    // trims it to 80% of the radius above and below, so that it reads as a sound
                    // wave.
                    return x > 38 && std::fabs(d - r) < 2.6f && std::fabs(y - 32) < r * 0.8f;
                },
                ink);
    } else {
        Slash(p);
    }
    p.Commit();
    return s;
}

Sprite& Music(bool on) {
    Sprite& s = engine::SpriteLibrary::Create(on ? "meta/music_on" : "meta/music_off", kSize, kSize);
    Painter p(s);
    const Color ink = on ? kInk : kOffInk;
    p.Fill(
        [](float x, float y) {
            // Two note heads, their stems, and a slanted beam joining the stem tops.
            return InCircle(x, y, 20, 48, 8) || InCircle(x, y, 44, 42, 8) || InBox(x, y, 25, 12, 29, 48) ||
                   InBox(x, y, 49, 8, 53, 42) || OnSegment(x, y, 27, 13, 51, 9, 7);
        },
        ink);
    if (!on) Slash(p);
    p.Commit();
    return s;
}

Sprite& Difficulty(int level) {
    // Clamped before use, as the level picks both the colour and the sprite's name: 7 gives the
    // badge of level 2.
    level = std::clamp(level, 0, 2);
    const Color faces[] = {Color(0.38f, 0.78f, 0.45f), Color(0.98f, 0.72f, 0.25f),
                           Color(0.92f, 0.33f, 0.36f)};
    Sprite& s = engine::SpriteLibrary::Create("meta/difficulty_" + std::to_string(level), kSize, kSize);
    Painter p(s);
    // A shield: a box on top of a point.
    const float sx[] = {8, 56, 56, 32, 8}, sy[] = {6, 6, 34, 60, 34};
    p.Fill([&](float x, float y) { return InPolygon(x, y, sx, sy, 5); }, faces[level]);
    const float ix[] = {12, 52, 52, 32, 12}, iy[] = {10, 10, 33, 55, 33};
    p.Fill([&](float x, float y) { return InPolygon(x, y, ix, iy, 5); },
           Color(faces[level].r * 0.8f, faces[level].g * 0.8f, faces[level].b * 0.8f));
    const int chevrons = level + 1;
    for (int i = 0; i < chevrons; ++i) {
        // Centres the stack on y 32 with 12 pixels between chevrons: one sits at 32, two at 26 and
        // 38, three at 20, 32 and 44.
        const float y0 = 32.f - 6.f * static_cast<float>(chevrons - 1) + 12.f * static_cast<float>(i);
        p.Fill(
            [y0](float x, float y) {
                return OnSegment(x, y, 20, y0 - 4, 32, y0 + 5, 5) ||
                       OnSegment(x, y, 32, y0 + 5, 44, y0 - 4, 5);
            },
            kInk);
    }
    p.Commit();
    return s;
}

} // namespace app::MetaIcons
