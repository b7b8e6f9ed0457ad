/*
 * Paints the class and buff icons as antialiased shapes on a float canvas and copies the result
 * into sprites obtained from the sprite library. A class icon puts outlined cannons down first and
 * the round body over them, all shrunk by one common factor so that long cannons still fit. A buff
 * icon is a coloured disc with a white mark chosen by the buff's type. Later shapes cover earlier
 * ones, so the order of the fill calls decides what is seen. The attach functions store the
 * sprite's address in each class or buff.
 */
#include "app/art/CatalogueIcons.h"

#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace app {

using engine::Color;
using engine::Vector2;
using polytank::CannonShape;

namespace {

/// A convex outline in icon pixels (y down), or a circle when `radius` > 0.
struct Shape {
    std::vector<Vector2> points;
    Vector2 center{0.f};
    float radius = 0.f;

    // The circle test wins whenever the radius is positive; the points are then ignored. Polygon
    // points may run clockwise or anticlockwise, because only agreement between the signs matters,
    // not which sign it is.
    bool Contains(Vector2 p) const {
        if (radius > 0.f) {
            Vector2 d = p - center;
            return d.x * d.x + d.y * d.y <= radius * radius;
        }
        // Inside a convex polygon: on the same side of every edge.
        int sign = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vector2 a = points[i], b = points[(i + 1) % points.size()];
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            int s = cross > 0.f ? 1 : (cross < 0.f ? -1 : 0);
            // A sample exactly on an edge's line has no side and casts no vote, so points on the
            // border count as inside.
            if (s == 0) continue;
            if (sign == 0) sign = s;
            if (s != sign) return false;
        }
        return true;
    }
    /// The pixel rows and columns it may touch, clipped to a canvas of `size` pixels:
    /// [x0, x1) and [y0, y1).
    void Bounds(int size, int& x0, int& x1, int& y0, int& y1) const {
        // For a circle the box is centre plus and minus radius; for a polygon it is rebuilt from
        // the points, since the centre is not used there.
        Vector2 lo = center - Vector2(radius), hi = center + Vector2(radius);
        if (radius <= 0.f && !points.empty()) {
            lo = hi = points[0];
            for (Vector2 p : points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        // Clamping as a float before the cast keeps far-off coordinates within the canvas. A shape
        // wholly outside gives an empty range, so the loops in Fill do nothing.
        auto clip = [size](float v) {
            return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(size)));
        };
        x0 = clip(std::floor(lo.x));
        y0 = clip(std::floor(lo.y));
        // The end is exclusive, hence the extra pixel: hi.x = 20.3 gives 22, so pixel 21 is the
        // last one visited.
        x1 = clip(std::ceil(hi.x) + 1.f);
        y1 = clip(std::ceil(hi.y) + 1.f);
    }
    /// The same shape grown by `by` pixels (about its centre, enough for an outline).
    Shape Grown(float by) const {
        Shape g = *this;
        if (radius > 0.f) {
            g.radius += by;
            return g;
        }
        // The centroid serves as the centre here because polygons leave `center` at zero.
        Vector2 c{0.f};
        for (Vector2 p : points)
            c += p;
        c /= static_cast<float>(points.size());
        for (Vector2& p : g.points) {
            Vector2 d = p - c;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A corner pushed out by sqrt(2) times `by` along a square's diagonal moves both of
            // its sides out by `by`. With a rim of 1.6 each corner travels about 2.26 pixels. A
            // point lying on the centroid has no direction and stays put, which also avoids a
            // division by zero.
            if (len > 1e-4f) p += d / len * by * 1.4142f;
        }
        return g;
    }
};

/// Straight-alpha pixels with 4x4 supersampled coverage.
class IconCanvas {
public:
    IconCanvas() : px_(static_cast<std::size_t>(kIconSize * kIconSize), Color(0.f, 0.f, 0.f, 0.f)) {}

    void Fill(const Shape& shape, Color color) {
        // Only the pixels under the shape: a class with many cannons draws in time with them.
        int x0, x1, y0, y1;
        shape.Bounds(kIconSize, x0, x1, y0, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Sixteen samples sit at the centres of a 4x4 grid inside the pixel; 8 hits mean
                // half coverage, so the colour is blended at half its alpha.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += shape.Contains({x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f});
                if (hits) Blend(px_[static_cast<std::size_t>(y * kIconSize + x)], color, hits / 16.f);
            }
    }
    /// Fills with a darker rim of `rim` pixels.
    void FillOutlined(const Shape& shape, Color color, float rim = 1.6f) {
        // The grown dark copy has to go down first: the real shape then covers its middle and
        // leaves just the rim visible. The rim is opaque whatever the alpha of `color`.
        Fill(shape.Grown(rim), Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.6f, 1.f));
        Fill(shape, color);
    }
    void CopyTo(engine::Sprite& s) const {
        // The sprite's buffer is sized to the canvas, so the index below is valid for both.
        s.pixels.resize(px_.size());
        for (std::size_t i = 0; i < px_.size(); ++i) {
            auto byte = [](float v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
            };
            const Color& c = px_[i];
            // Red goes in the lowest byte and alpha in the highest. A channel of 0.25 becomes
            // 63.75 and is rounded to 64.
            s.pixels[i] = byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
        }
        ++s.version;
    }

private:
    // Source-over blending for colours not multiplied by alpha: the weighted sum is divided by the
    // new alpha to get the plain colour back. On an empty pixel the result is exactly the source
    // colour with alpha `a`, so soft edges do not pick up black from the cleared canvas.
    static void Blend(Color& dst, Color src, float coverage) {
        float a = src.a * coverage;
        float out = a + dst.a * (1.f - a);
        // Nothing visible on either side; returning here avoids dividing zero by zero.
        if (out <= 0.f) return;
        dst.r = (src.r * a + dst.r * dst.a * (1.f - a)) / out;
        dst.g = (src.g * a + dst.g * dst.a * (1.f - a)) / out;
        dst.b = (src.b * a + dst.b * dst.a * (1.f - a)) / out;
        dst.a = out;
    }
    std::vector<Color> px_;
};

const Color kBody(0.25f, 0.62f, 0.95f);
// Multiplies both cannon positions and sizes, so changing it rescales the whole tank, while the
// rims stay a fixed number of pixels.
constexpr float kUnit = 22.f; // icon pixels per tank unit (the body's radius is half a unit)

/// A cannon seen from above: a rectangle, a trapezoid widening to the tip, a spike, or for a
/// mine layer the narrower neck behind its wide mouth (the mouth is `MineMouth`).
Shape CannonOutline(const polytank::CannonSpec& c, Vector2 origin) {
    // At angle 0 `along` is (0, -1), up on the icon, and `side` is (1, 0), to the right. At 90
    // degrees `along` is (1, 0), so positive angles turn clockwise.
    const float yaw = c.angle * engine::Mathf::Deg2Rad;
    // Forward (+z) is up on the icon; x to the right.
    const Vector2 along{std::sin(yaw), -std::cos(yaw)};
    const Vector2 side{-along.y, along.x};
    // The mount offset is not turned by the angle, which only sets where the cannon points. z is
    // negated because icon y runs downwards.
    const Vector2 base = origin + Vector2(c.x, -c.z) * kUnit;
    const float len = c.length * kUnit, half = c.width * 0.5f * kUnit;
    Shape s;
    switch (c.shape) {
    case CannonShape::Spike:
        // In each case the points walk round the outline in order; Contains and Grown rely on that
        // and on the outline being convex.
        s.points = {base + side * half, base + along * len, base - side * half};
        break;
    case CannonShape::Launcher:
        s.points = {base + side * half * 0.6f, base + along * len + side * half,
                    base + along * len - side * half, base - side * half * 0.6f};
        break;
    case CannonShape::Mine:
        s.points = {base + side * half * 0.62f, base + along * len + side * half * 0.62f,
                    base + along * len - side * half * 0.62f, base - side * half * 0.62f};
        break;
    case CannonShape::Round:
    case CannonShape::Flat:
        s.points = {base + side * half, base + along * len + side * half, base + along * len - side * half,
                    base - side * half};
        break;
    }
    return s;
}

/// The wide square mouth at a mine layer's tip, where its big slow rounds leave.
Shape MineMouth(const polytank::CannonSpec& c, Vector2 origin) {
    // The same axes, base and scale as in CannonOutline, so that the mouth sits exactly on the
    // neck; a change to one must be made in the other.
    const float yaw = c.angle * engine::Mathf::Deg2Rad;
    const Vector2 along{std::sin(yaw), -std::cos(yaw)};
    const Vector2 side{-along.y, along.x};
    const Vector2 base = origin + Vector2(c.x, -c.z) * kUnit;
    const float len = c.length * kUnit, half = c.width * 0.5f * kUnit;
    // The mouth covers the last 45% of the length: for a cannon 20 pixels long it runs from 11 to
    // 20, at full width against the neck's 62%.
    const Vector2 from = base + along * (len * 0.55f), to = base + along * len;
    Shape s;
    s.points = {from + side * half, to + side * half, to - side * half, from - side * half};
    return s;
}

} // namespace

Color CannonColor(CannonShape shape) {
    switch (shape) {
    case CannonShape::Launcher:
        return Color(0.47f, 0.55f, 0.70f);
    case CannonShape::Mine:
        return Color(0.80f, 0.60f, 0.34f);
    case CannonShape::Spike:
        return Color(0.47f, 0.49f, 0.55f);
    case CannonShape::Round:
    case CannonShape::Flat:
        break;
    }
    return Color(0.60f, 0.62f, 0.66f);
}

engine::Sprite& ClassIcon(const polytank::BaseUpgrade& bu, const std::vector<polytank::CannonSpec>& cannons) {
    // The data's icon name is the key when given, otherwise the class name with a prefix. Each
    // call paints a new canvas and overwrites the sprite's pixels.
    engine::Sprite& sprite =
        engine::SpriteLibrary::Create(bu.icon.empty() ? "class/" + bu.name : bu.icon, kIconSize, kIconSize);
    IconCanvas canvas;
    // The longest cannon decides how much of the icon the body may take.
    float reach = 0.5f;
    // Mount distance plus length bounds how far the middle of the tip can be from the centre,
    // whatever the angle. The start value of 0.5 is the body's own radius, which also keeps the
    // divisor below above zero.
    for (const auto& c : cannons)
        reach = std::max(reach, std::hypot(c.x, c.z) + c.length);
    // The 3 pixels leave room for the rim. A centred cannon of length 2 gives 29 / 44, about 0.66,
    // so its tip lies 29 pixels from the centre; up to a reach of about 1.32 the scale stays 1.
    const float scale = std::min(1.f, (kIconSize * 0.5f - 3.f) / (reach * kUnit));
    const Vector2 origin{kIconSize * 0.5f, kIconSize * 0.5f};
    for (const auto& c : cannons) {
        // Position and size shrink together on a copy, so the layout keeps its proportions and the
        // catalogue's cannon is untouched. The angle needs no scaling.
        polytank::CannonSpec scaled = c;
        scaled.x *= scale;
        scaled.z *= scale;
        scaled.length *= scale;
        scaled.width *= scale;
        canvas.FillOutlined(CannonOutline(scaled, origin), CannonColor(c.shape));
        if (c.shape == CannonShape::Mine)
            canvas.FillOutlined(MineMouth(scaled, origin), CannonColor(c.shape));
    }
    // Drawn after the cannons so that it hides their inner ends.
    Shape body;
    body.center = origin;
    body.radius = 0.5f * kUnit * scale;
    canvas.FillOutlined(body, kBody, 2.f);
    canvas.CopyTo(sprite);
    return sprite;
}

engine::Sprite& BuffIcon(const polytank::BuffInfo& buff) {
    engine::Sprite& sprite = engine::SpriteLibrary::Create(
        buff.icon.empty() ? "buff/" + std::to_string(buff.ID) : buff.icon, kIconSize, kIconSize);
    IconCanvas canvas;
    // Type NOTHING keeps this grey and gets no mark.
    Color tint(0.6f, 0.6f, 0.65f);
    switch (buff.type) {
    case polytank::BuffType::DAMAGE:
        tint = Color(0.95f, 0.33f, 0.30f);
        break;
    case polytank::BuffType::HEALTH:
        tint = Color(0.38f, 0.82f, 0.40f);
        break;
    case polytank::BuffType::SPEED:
        tint = Color(0.30f, 0.78f, 0.98f);
        break;
    case polytank::BuffType::HEAL:
        tint = Color(0.98f, 0.78f, 0.28f);
        break;
    case polytank::BuffType::NOTHING:
        break;
    }
    const float c = kIconSize * 0.5f;
    Shape badge;
    badge.center = {c, c};
    // Radius 29 plus a rim of 2 makes 31, one pixel short of the icon's half side, so the edge is
    // not cut off.
    badge.radius = c - 3.f;
    canvas.FillOutlined(badge, tint, 2.f);
    const Color mark(1.f, 1.f, 1.f, 0.95f);
    auto poly = [](std::initializer_list<Vector2> pts) {
        Shape s;
        s.points = pts;
        return s;
    };
    switch (buff.type) {
    case polytank::BuffType::DAMAGE: // a bullet flying up
        canvas.Fill(poly({{c, 14.f}, {c + 9.f, 28.f}, {c + 9.f, 48.f}, {c - 9.f, 48.f}, {c - 9.f, 28.f}}),
                    mark);
        break;
    case polytank::BuffType::HEALTH: // a shield
        canvas.Fill(poly({{c - 13.f, 17.f}, {c + 13.f, 17.f}, {c + 13.f, 32.f}, {c, 49.f}, {c - 13.f, 32.f}}),
                    mark);
        break;
    case polytank::BuffType::SPEED: // fast forward
        // Two triangles pointing right, spanning x 17 to 32 and 31 to 46; they overlap by one
        // pixel and so read as one sign.
        for (float dx : {-9.f, 5.f})
            canvas.Fill(poly({{c + dx - 6.f, 19.f}, {c + dx + 9.f, c}, {c + dx - 6.f, 45.f}}), mark);
        break;
    case polytank::BuffType::HEAL: // a cross
        canvas.Fill(poly({{c - 5.f, 15.f}, {c + 5.f, 15.f}, {c + 5.f, 49.f}, {c - 5.f, 49.f}}), mark);
        canvas.Fill(poly({{15.f, c - 5.f}, {49.f, c - 5.f}, {49.f, c + 5.f}, {15.f, c + 5.f}}), mark);
        break;
    case polytank::BuffType::NOTHING:
        break;
    }
    canvas.CopyTo(sprite);
    return sprite;
}

void AttachClassIcons(std::vector<polytank::BaseUpgrade>& classes, const polytank::ClassCatalogue& catalogue,
                      std::size_t begin, std::size_t end) {
    // Used for a class the catalogue does not know: its icon is the bare body at full scale.
    static const std::vector<polytank::CannonSpec> none;
    // An `end` beyond the list is cut to its size, so a caller slicing in fixed steps need not
    // shorten the last slice.
    for (std::size_t i = begin; i < end && i < classes.size(); ++i) {
        polytank::BaseUpgrade& bu = classes[i];
        const int index = catalogue.IndexOf(bu.name);
        // The class keeps a plain pointer, so the sprite must stay at its address for as long as
        // the class uses it.
        bu.sprite = &ClassIcon(bu, index >= 0 ? catalogue.cannons[static_cast<std::size_t>(index)] : none);
    }
}

void AttachBuffIcons(std::vector<polytank::BuffInfo>& buffs) {
    for (polytank::BuffInfo& b : buffs)
        b.sprite = &BuffIcon(b);
}

void AttachIcons(std::vector<polytank::BaseUpgrade>& classes, const polytank::ClassCatalogue& catalogue,
                 std::vector<polytank::BuffInfo>& buffs) {
    AttachClassIcons(classes, catalogue, 0, classes.size());
    AttachBuffIcons(buffs);
}

} // namespace app
