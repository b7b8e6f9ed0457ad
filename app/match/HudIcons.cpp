/*
 * Paints the HUD's pictures pixel by pixel. Each picture gets a Painter, which blends shapes,
 * given as inside-tests, into a float buffer in the order they are filled; nothing reaches the
 * sprite until Commit packs that buffer. DrawChoiceIcons lays a card first, then a tank or a buff
 * symbol on it, and points the class or buff at the finished sprite. StarSprite uses the same path
 * for the star.
 */
#include "app/match/HudIcons.h"

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"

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
    // Colours here are not multiplied by their alpha. The buffer starts fully transparent, one
    // entry a pixel, row by row from the top.
    std::vector<Color> rgba;

    explicit Painter(engine::Sprite& s)
        : sprite(s), rgba(static_cast<std::size_t>(s.width * s.height), Color(0.f, 0.f, 0.f, 0.f)) {}

    // Tests each pixel at nine points and scales the colour's alpha by the share that falls
    // inside, so later fills cover earlier ones with soft edges. The test runs nine times for
    // every pixel of the sprite, so it should stay cheap.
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
                // The usual "over" blend, divided by the new alpha to keep the colour
                // unmultiplied. An opaque colour hitting 3 of 9 samples on an empty pixel leaves
                // alpha 0.33 with the colour at full strength, not darkened towards black.
                float outA = a + d.a * (1.f - a);
                // A colour with zero alpha on an empty pixel would otherwise divide by zero.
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
                // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The clamp keeps a value
                // from spilling into the next channel's byte.
                return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
            };
            const Color& c = rgba[i];
            // Red goes in the lowest byte and alpha in the highest. The sprite's pixel array must
            // already hold width x height entries.
            sprite.pixels[i] = ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
        }
        // Marks the pixels as changed for anything that compares versions.
        ++sprite.version;
    }
};

// Finds the nearest point of the rectangle shrunk by r and asks whether it lies within r. For 120
// x 140 with r = 14, the point (1, 1) clamps to (14, 14); its squared distance 338 exceeds 196, so
// the corner is cut. r must not exceed half of either side, or the clamp's bounds cross.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

/// Inside a convex polygon given clockwise or anticlockwise.
bool InPolygon(float x, float y, const float* px, const float* py, int n) {
    // A point inside lies on the same side of every edge, so cross products of both signs mean it
    // is outside. Zero counts for neither side: points on an edge are in, and the zero-length edge
    // of a Spike's tip does no harm.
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

Color Darker(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// The card behind every choice: a rounded face with a darker strip at the bottom for the
// title, the face's colour telling the tier or the kind of buff.
void PaintCard(Painter& p, Color face) {
    float w = static_cast<float>(p.sprite.width), h = static_cast<float>(p.sprite.height);
    // The darker shape fills the whole card; the face is set in by 3 pixels, which leaves a rim.
    p.Fill([&](float x, float y) { return InRoundedRect(x, y, 0.f, 0.f, w, h, 14.f); }, Darker(face, 0.55f));
    p.Fill([&](float x, float y) { return InRoundedRect(x, y, 3.f, 3.f, w - 3.f, h - 3.f, 12.f); }, face);
    p.Fill(
        [&](float x, float y) {
            return InRoundedRect(x, y, 3.f, h - 36.f, w - 3.f, h - 3.f, 12.f) && y > h - 36.f;
        },
        Darker(face, 0.72f));
}

/// The tank seen from above, pointing up, centred in the card's picture area.
void PaintTank(Painter& p, const std::vector<polytank::CannonSpec>& cannons) {
    float cx = static_cast<float>(p.sprite.width) * 0.5f, cy = 54.f;
    float unit = 30.f; // pixels per tank unit (the body is one unit across)
    // Keep long or wide layouts inside the picture.
    float reach = 0.5f;
    // Reach is the furthest barrel tip from the centre plus half that barrel's width, and at least
    // the body's radius. The scale shrinks only past a reach of 44 / 30, about 1.47: a reach of 2
    // gives 22 pixels a unit.
    for (const auto& c : cannons) {
        float a = c.angle * engine::Mathf::Deg2Rad;
        float tipX = c.x + std::sin(a) * c.length, tipZ = c.z + std::cos(a) * c.length;
        reach = std::max({reach, std::sqrt(tipX * tipX + tipZ * tipZ) + c.width * 0.5f});
    }
    unit = std::min(unit, 44.f / reach);

    const Color barrel(0.60f, 0.62f, 0.66f), barrelEdge(0.33f, 0.35f, 0.40f);
    // All edges are painted before any barrel's face, so overlapping barrels join without dark
    // lines across them.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cannons) {
            float a = c.angle * engine::Mathf::Deg2Rad;
            float dx = std::sin(a), dz = std::cos(a); // forward of the cannon
            // 2.2 pixels turned into tank units, so the edge beside a barrel is equally wide at
            // any scale.
            float grow = pass == 0 ? 2.2f / unit : 0.f;
            float half = c.width * 0.5f + grow;
            float len = c.length + grow;
            float bx = c.x - dx * grow, bz = c.z - dz * grow;
            float tipHalf = half;
            if (c.shape == polytank::CannonShape::Launcher) tipHalf = half * 1.35f; // widens to its mouth
            if (c.shape == polytank::CannonShape::Spike) tipHalf = 0.f;
            float px[4], py[4];
            // Corners in tank units (x right, z forward), then to pixels (y grows downwards).
            float ux[4] = {bx - dz * half, bx + dz * half, bx + dx * len + dz * tipHalf,
                           bx + dx * len - dz * tipHalf};
            // Forward is (dx, dz), so (-dz, dx) points left. The corners run back left, back
            // right, front right, front left, which keeps the outline convex as InPolygon needs.
            float uz[4] = {bz + dx * half, bz - dx * half, bz + dz * len - dx * tipHalf,
                           bz + dz * len + dx * tipHalf};
            for (int k = 0; k < 4; ++k) {
                px[k] = cx + ux[k] * unit;
                py[k] = cy - uz[k] * unit;
            }
            p.Fill([&](float x, float y) { return InPolygon(x, y, px, py, 4); },
                   pass == 0 ? barrelEdge : barrel);
        }
    const Color body(0.25f, 0.62f, 0.95f);
    // The body goes on last to cover the barrels' inner ends.
    p.Fill([&](float x, float y) { return InCircle(x, y, cx, cy, unit * 0.5f + 2.2f); }, Darker(body, 0.6f));
    p.Fill([&](float x, float y) { return InCircle(x, y, cx, cy, unit * 0.5f); }, body);
}

Color BuffColor(polytank::BuffType type) {
    switch (type) {
    case polytank::BuffType::DAMAGE:
        return Color(0.90f, 0.33f, 0.30f);
    case polytank::BuffType::HEALTH:
        return Color(0.33f, 0.72f, 0.38f);
    case polytank::BuffType::SPEED:
        return Color(0.28f, 0.58f, 0.92f);
    case polytank::BuffType::HEAL:
        return Color(0.92f, 0.68f, 0.22f);
    case polytank::BuffType::NOTHING:
        break;
    }
    // NOTHING, or a value outside the enum, gets this grey.
    return Color(0.55f, 0.57f, 0.62f);
}

void PaintBuffSymbol(Painter& p, polytank::BuffType type) {
    float cx = static_cast<float>(p.sprite.width) * 0.5f, cy = 54.f;
    const Color white(1.f, 1.f, 1.f, 0.95f);
    // The pale disc ends at y = 54 + 36 = 90, clear of the title strip, which starts at 104 on a
    // 140 pixel card.
    p.Fill([&](float x, float y) { return InCircle(x, y, cx, cy, 36.f); }, Color(1.f, 1.f, 1.f, 0.22f));
    switch (type) {
    case polytank::BuffType::DAMAGE: { // a blade pointing up
        float px[3] = {cx, cx + 12.f, cx - 12.f}, py[3] = {cy - 30.f, cy + 10.f, cy + 10.f};
        p.Fill([&](float x, float y) { return InPolygon(x, y, px, py, 3); }, white);
        p.Fill([&](float x,
                   float y) { return InRoundedRect(x, y, cx - 20.f, cy + 10.f, cx + 20.f, cy + 16.f, 3.f); },
               white);
        p.Fill([&](float x,
                   float y) { return InRoundedRect(x, y, cx - 4.f, cy + 16.f, cx + 4.f, cy + 30.f, 2.f); },
               white);
        break;
    }
    case polytank::BuffType::HEALTH: // a shield
        p.Fill(
            [&](float x, float y) {
                if (y < cy - 26.f || y > cy + 28.f || std::fabs(x - cx) > 24.f) return false;
                if (y < cy + 2.f) return true;
                // t runs from 0 at the end of the straight sides to 1 at the tip. Halfway down, at
                // t = 0.5, the half-width is 24 x 0.75 = 18.
                float t = (y - (cy + 2.f)) / 26.f; // narrows to a point
                return std::fabs(x - cx) <= 24.f * (1.f - t * t);
            },
            white);
        break;
    case polytank::BuffType::SPEED: // two chevrons
        for (float off : {-12.f, 10.f}) {
            p.Fill(
                [&](float x, float y) {
                    float dx = x - (cx + off), dy = std::fabs(y - cy);
                    // A band 10 pixels wide that shifts right by 0.7 for each pixel away from the
                    // middle row: dx is -12 to -2 at the middle and 4.8 to 14.8 at the ends of the
                    // arms.
                    return dy <= 24.f && dx >= dy * 0.7f - 12.f && dx <= dy * 0.7f - 2.f;
                },
                white);
        }
        break;
    case polytank::BuffType::HEAL: // a cross
    case polytank::BuffType::NOTHING:
        p.Fill([&](float x,
                   float y) { return InRoundedRect(x, y, cx - 8.f, cy - 26.f, cx + 8.f, cy + 26.f, 3.f); },
               white);
        p.Fill([&](float x,
                   float y) { return InRoundedRect(x, y, cx - 26.f, cy - 8.f, cx + 26.f, cy + 8.f, 3.f); },
               white);
        break;
    }
}

// Counts the steps up through parent names: 0 for a class without a parent, 1 for its child. A
// parent name that matches no class still counts as one step and ends the walk. The limit of 8
// stops a loop of parents from running forever.
int Depth(const std::vector<polytank::BaseUpgrade>& classes, const polytank::BaseUpgrade& c) {
    int depth = 0;
    const polytank::BaseUpgrade* at = &c;
    while (at && !at->parent.empty() && depth < 8) {
        const polytank::BaseUpgrade* up = nullptr;
        for (const auto& o : classes)
            if (o.name == at->parent) up = &o;
        at = up;
        ++depth;
    }
    return depth;
}

} // namespace

void DrawChoiceIcons(std::vector<polytank::BaseUpgrade>& classes,
                     const std::vector<std::vector<polytank::CannonSpec>>& cannons,
                     std::vector<polytank::BuffInfo>& buffs) {
    // Tier colours: the deeper in the tree, the richer the card.
    const Color tiers[4] = {Color(0.80f, 0.83f, 0.88f), Color(0.62f, 0.80f, 0.96f),
                            Color(0.74f, 0.66f, 0.96f), Color(0.98f, 0.74f, 0.46f)};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        polytank::BaseUpgrade& c = classes[i];
        // Cards of their own name: the plain icons of the same classes stay as they are.
        std::string name = "hud/card/" + (c.icon.empty() ? "class/" + c.name : c.icon);
        engine::Sprite& s = engine::SpriteLibrary::Create(name, kChoiceIconWidth, kChoiceIconHeight);
        Painter p(s);
        // Depths of 3 and more share the last colour.
        PaintCard(p, tiers[std::min(Depth(classes, c), 3)]);
        // Cannon layouts are matched to classes by index, so both lists must be in the same order.
        // A class past the end of the layouts gets a card without a tank.
        if (i < cannons.size()) PaintTank(p, cannons[i]);
        p.Commit();
        c.sprite = &s;
    }
    for (polytank::BuffInfo& b : buffs) {
        std::string name = "hud/card/" + (b.icon.empty() ? "buff/" + std::to_string(b.ID) : b.icon);
        engine::Sprite& s = engine::SpriteLibrary::Create(name, kChoiceIconWidth, kChoiceIconHeight);
        Painter p(s);
        PaintCard(p, BuffColor(b.type));
        PaintBuffSymbol(p, b.type);
        p.Commit();
        // Only a pointer is kept, so the sprite has to outlive the buff's use of it; the same goes
        // for the classes above.
        b.sprite = &s;
    }
}

engine::Sprite& StarSprite() {
    engine::Sprite& s = engine::SpriteLibrary::Create("hud/star", 48, 48);
    Painter p(s);
    float px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        // Ten points 36 degrees apart, the even ones on the outer radius and the odd ones on the
        // inner. Starting at -90 degrees puts the first at the top, (24, 3), since y grows
        // downwards.
        float a = (static_cast<float>(k) * 36.f - 90.f) * engine::Mathf::Deg2Rad;
        float r = k % 2 == 0 ? 22.f : 9.5f;
        px[k] = 24.f + std::cos(a) * r;
        py[k] = 25.f + std::sin(a) * r;
    }
    // A star is not convex: fill it as five triangles around the centre plus the core.
    auto inStar = [&](float x, float y) {
        for (int k = 0; k < 10; k += 2) {
            // Adding 9 modulo 10 steps back by one without going negative: point 0 lies between 9
            // and 1.
            int prev = (k + 9) % 10, next = (k + 1) % 10;
            float tx[3] = {px[prev], px[k], px[next]}, ty[3] = {py[prev], py[k], py[next]};
            if (InPolygon(x, y, tx, ty, 3)) return true;
        }
        float cxs[5], cys[5];
        for (int k = 0; k < 5; ++k) {
            // The odd points are the inner corners, and together they form the convex pentagon of
            // the core.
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
