/*
 * Builds the triangles of a mesh kind in code and keeps the result for later calls. GeometryOf
 * builds a kind on its first request through BuildGeometry, which fills one fresh Builder,
 * directly or through a shape function. Corners need no fixed winding: triangles are turned so
 * that cross(b - a, c - a) points outward or along the wanted normal. Flat shapes give each
 * triangle its own three vertices, while cylinders and the smooth sphere share vertices through
 * the index list.
 */
#include "engine/render/MeshGeometry.h"

#include "engine/core/Assert.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr int kRoundSegments = 32; // around cylinders, discs and rings
constexpr int kSphereRings = 16;

/// Accumulates triangles; flat triangles get the face normal, smooth ones their own normals.
struct Builder {
    MeshGeometry g;

    // Callers may pass a normal of any length except zero, such as a raw cross product, since it
    // is normalised here. The assert runs before the push, so the highest index it lets through is
    // 65534.
    std::uint16_t Vertex(const Vector3& p, const Vector3& n) {
        POLY_ASSERT(g.vertices.size() < 65535, "mesh too large for 16-bit indices");
        g.vertices.push_back({p, glm::normalize(n)});
        return static_cast<std::uint16_t>(g.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        g.indices.push_back(a);
        g.indices.push_back(b);
        g.indices.push_back(c);
    }
    /// A flat triangle; the winding is chosen so its normal points away from `inside`.
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside) {
        Vector3 n = glm::cross(b - a, c - a);
        // The centroid minus `inside` stands for outward, so `inside` must lie behind the
        // triangle's plane, not on it. Swapping b and c reverses the winding, and n is negated
        // with it so that lighting and winding agree.
        if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) {
            std::swap(b, c);
            n = -n;
        }
        Triangle(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    }
    /// A flat quad a-b-c-d (in order around its edge), facing away from `inside`.
    void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                  const Vector3& inside) {
        FlatTriangle(a, b, c, inside);
        FlatTriangle(a, c, d, inside);
    }
    /// A flat quad facing along `normal`.
    void FacingQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                    const Vector3& normal) {
        Vector3 centre = (a + b + c + d) * 0.25f;
        // The point lies one normal's length behind the centre, so the test in FlatTriangle turns
        // both halves towards `normal`.
        FlatQuad(a, b, c, d, centre - normal);
    }
};

void Box(Builder& b, const Vector3& min, const Vector3& max) {
    Vector3 c = (min + max) * 0.5f;
    auto P = [&](int x, int y, int z) {
        return Vector3(x ? max.x : min.x, y ? max.y : min.y, z ? max.z : min.z);
    };
    b.FlatQuad(P(0, 0, 0), P(0, 1, 0), P(0, 1, 1), P(0, 0, 1), c); // -x
    b.FlatQuad(P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1), c); // +x
    b.FlatQuad(P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1), c); // -y
    b.FlatQuad(P(0, 1, 0), P(1, 1, 0), P(1, 1, 1), P(0, 1, 1), c); // +y
    b.FlatQuad(P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), c); // -z
    b.FlatQuad(P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1), c); // +z
}

/// A flat-shaded prism: the polygon `outline` on the x-z plane extruded from y0 to y1.
void Prism(Builder& b, const std::vector<Vector2>& outline, float y0, float y1) {
    // The mean of the outline at half height, which lies inside any convex outline. For the
    // triangle in BuildGeometry it is (0, 0, -1/6), from z values 0.5, -0.5 and -0.5.
    Vector3 inside(0.f, (y0 + y1) * 0.5f, 0.f);
    for (const Vector2& p : outline)
        inside += Vector3(p.x, 0.f, p.y) / static_cast<float>(outline.size());
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % n];
        b.FlatQuad({p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, y1, q.y}, {p.x, y1, p.y}, inside);
    }
    // Each cap is a fan from outline[0] with n - 2 triangles, which also needs a convex outline.
    // Top and bottom use the same corner order; `inside` makes them face opposite ways.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 &a = outline[0], &c = outline[i], &d = outline[i + 1];
        b.FlatTriangle({a.x, y1, a.y}, {c.x, y1, c.y}, {d.x, y1, d.y}, inside);
        b.FlatTriangle({a.x, y0, a.y}, {c.x, y0, c.y}, {d.x, y0, d.y}, inside);
    }
}

/// A smooth-sided cylinder of radius 0.5 along `axis` (0 = y, 2 = z) from `from` to `to`.
void Cylinder(Builder& b, float from, float to, bool alongZ) {
    // Swapping y and z between the two cases mirrors the shape, so the same vertex order winds the
    // other way. That is why the triangles below test their direction rather than assume it.
    auto P = [&](float angle, float h) {
        float x = 0.5f * std::sin(angle), s = 0.5f * std::cos(angle);
        return alongZ ? Vector3(x, s, h) : Vector3(x, h, s);
    };
    auto Axis = [&](float h) { return alongZ ? Vector3(0.f, 0.f, h) : Vector3(0.f, h, 0.f); };
    const Vector3 axisDir = alongZ ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const float step = 2.f * Mathf::PI / kRoundSegments;
    // Sides: two rings of smooth vertices.
    std::uint16_t first = static_cast<std::uint16_t>(b.g.vertices.size());
    // One column more than there are segments: the 33rd repeats the first position, so the side
    // loop can reach for column i + 1 without wrapping.
    for (int i = 0; i <= kRoundSegments; ++i) {
        float a = step * static_cast<float>(i);
        Vector3 lo = P(a, from), hi = P(a, to);
        Vector3 n = lo - Axis(from);
        b.Vertex(lo, n);
        b.Vertex(hi, n);
    }
    for (int i = 0; i < kRoundSegments; ++i) {
        auto lo0 = static_cast<std::uint16_t>(first + 2 * i), hi0 = static_cast<std::uint16_t>(lo0 + 1);
        auto lo1 = static_cast<std::uint16_t>(lo0 + 2), hi1 = static_cast<std::uint16_t>(lo0 + 3);
        // Orient by checking one triangle's normal against the outward direction.
        const Vector3 &a = b.g.vertices[lo0].position, &c = b.g.vertices[hi0].position,
                      &d = b.g.vertices[lo1].position;
        // a, c and d refer into g.vertices. They stay valid because Triangle grows only the index
        // list; a call to Vertex before their last use could move them.
        Vector3 outward = b.g.vertices[lo0].normal;
        if (glm::dot(glm::cross(c - a, d - a), outward) > 0.f) {
            b.Triangle(lo0, hi0, lo1);
            b.Triangle(lo1, hi0, hi1);
        } else {
            b.Triangle(lo0, lo1, hi0);
            b.Triangle(lo1, hi1, hi0);
        }
    }
    // Caps: flat fans.
    for (int cap = 0; cap < 2; ++cap) {
        float h = cap ? to : from;
        Vector3 n = cap ? axisDir : -axisDir;
        // The caps have their own vertices, because the rim needs the axis as its normal here and
        // the radial direction on the sides.
        std::uint16_t centre = b.Vertex(Axis(h), n);
        std::uint16_t ring = static_cast<std::uint16_t>(b.g.vertices.size());
        for (int i = 0; i < kRoundSegments; ++i)
            b.Vertex(P(step * static_cast<float>(i), h), n);
        for (int i = 0; i < kRoundSegments; ++i) {
            auto p = static_cast<std::uint16_t>(ring + i);
            auto q = static_cast<std::uint16_t>(ring + (i + 1) % kRoundSegments);
            const Vector3 &a = b.g.vertices[centre].position, &c = b.g.vertices[p].position,
                          &d = b.g.vertices[q].position;
            if (glm::dot(glm::cross(c - a, d - a), n) > 0.f)
                b.Triangle(centre, p, q);
            else
                b.Triangle(centre, q, p);
        }
    }
}

void SmoothSphere(Builder& b) {
    const int segments = kRoundSegments;
    // This makes 17 rows of 33 vertices, the last column repeating the first. Each pole is a whole
    // row of vertices at practically one point.
    for (int r = 0; r <= kSphereRings; ++r) {
        float v = Mathf::PI * static_cast<float>(r) / kSphereRings; // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            float u = 2.f * Mathf::PI * static_cast<float>(s) / segments;
            Vector3 n(std::sin(v) * std::sin(u), std::cos(v), std::sin(v) * std::cos(u));
            b.Vertex(n * 0.5f, n);
        }
    }
    // Counts from 0 without an offset, so the builder must be empty when the sphere starts. at(1,
    // 0) is 33, the length of one row.
    auto at = [&](int r, int s) { return static_cast<std::uint16_t>(r * (segments + 1) + s); };
    for (int r = 0; r < kSphereRings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint16_t a = at(r, s), c = at(r + 1, s), d = at(r + 1, s + 1), e = at(r, s + 1);
            // Winding: top-left, bottom-left, bottom-right seen from outside.
            auto tri = [&](std::uint16_t x, std::uint16_t y, std::uint16_t z) {
                const Vector3 &px = b.g.vertices[x].position, &py = b.g.vertices[y].position,
                              &pz = b.g.vertices[z].position;
                Vector3 n = glm::cross(py - px, pz - px);
                if (glm::dot(n, n) < 1e-12f) return; // degenerate at the poles
                if (glm::dot(n, px + py + pz) > 0.f)
                    b.Triangle(x, y, z);
                else
                    b.Triangle(x, z, y);
            };
            tri(a, c, d);
            // In the top row a and e meet at the pole and this half is dropped; in the bottom row
            // c and d meet and the first half goes. Of 1024 triangles 960 remain.
            tri(a, d, e);
        }
}

void IcoSphere(Builder& b) {
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : v)
        p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // One subdivision: each face splits into four at its edge midpoints.
    std::map<std::pair<int, int>, int> midpoints;
    auto mid = [&](int a, int c) {
        // std::minmax puts the smaller index first, so edge (11, 0) finds the midpoint stored for
        // (0, 11) and neighbouring faces share it.
        auto key = std::minmax(a, c);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        // Normalising again pushes the midpoint out onto the unit sphere; otherwise the four parts
        // would stay flat in the old face.
        v.push_back(glm::normalize(v[static_cast<std::size_t>(a)] + v[static_cast<std::size_t>(c)]));
        int idx = static_cast<int>(v.size() - 1);
        midpoints.emplace(key, idx);
        return idx;
    };
    const Vector3 centre(0.f);
    for (const auto& f : faces) {
        int a = mid(f[0], f[1]), c = mid(f[1], f[2]), d = mid(f[2], f[0]);
        // Three corner triangles and the middle one. 20 faces give 80 triangles, and 240 vertices
        // as FlatTriangle shares none.
        const std::array<std::array<int, 3>, 4> parts = {
            {{f[0], a, d}, {f[1], c, a}, {f[2], d, c}, {a, c, d}}};
        for (const auto& p : parts)
            b.FlatTriangle(v[static_cast<std::size_t>(p[0])] * 0.5f, v[static_cast<std::size_t>(p[1])] * 0.5f,
                           v[static_cast<std::size_t>(p[2])] * 0.5f, centre);
    }
}

void FlatRing(Builder& b, float inner, float outer) {
    const float step = 2.f * Mathf::PI / kRoundSegments;
    const Vector3 up(0.f, 1.f, 0.f);
    for (int i = 0; i < kRoundSegments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Vector3 d0(std::sin(a0), 0.f, std::cos(a0)), d1(std::sin(a1), 0.f, std::cos(a1));
        if (inner <= 0.f) {
            // A quad with two corners at the centre would have a half of zero area, with no normal
            // to compute, so a disc takes one triangle per segment.
            b.FlatTriangle(Vector3(0.f), d0 * outer, d1 * outer, -up);
        } else {
            b.FacingQuad(d0 * inner, d0 * outer, d1 * outer, d1 * inner, up);
        }
    }
}

} // namespace

// The four kinds listed are open sheets built facing +y; the other shapes enclose a volume. A new
// flat kind counts as solid until it is listed here.
bool IsSolid(MeshKind kind) {
    switch (kind) {
    case MeshKind::Quad:
    case MeshKind::QuadLeft:
    case MeshKind::Ring:
    case MeshKind::Disc:
        return false;
    default:
        return true;
    }
}

MeshGeometry BuildGeometry(MeshKind kind) {
    Builder b;
    const Vector3 up(0.f, 1.f, 0.f);
    switch (kind) {
    case MeshKind::Cube:
        Box(b, Vector3(-0.5f), Vector3(0.5f));
        break;
    case MeshKind::Pyramid: {
        // `inside` sits below the apex and above the base at y = -0.5, so it is behind all five
        // faces.
        const Vector3 apex(0.f, 0.5f, 0.f), inside(0.f, -0.25f, 0.f);
        const Vector3 c[4] = {
            {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i)
            b.FlatTriangle(c[i], c[(i + 1) % 4], apex, inside);
        b.FlatQuad(c[0], c[1], c[2], c[3], inside);
        break;
    }
    case MeshKind::IcoSphere:
        IcoSphere(b);
        break;
    case MeshKind::Sphere:
        SmoothSphere(b);
        break;
    case MeshKind::Cylinder:
        Cylinder(b, -0.5f, 0.5f, false);
        break;
    case MeshKind::CylinderZ:
        Cylinder(b, 0.f, 1.f, true);
        break;
    case MeshKind::BoxZ:
        Box(b, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 1.f});
        break;
    case MeshKind::Octahedron: {
        const Vector3 p[6] = {{0.5f, 0, 0},  {-0.5f, 0, 0}, {0, 0.5f, 0},
                              {0, -0.5f, 0}, {0, 0, 0.5f},  {0, 0, -0.5f}};
        // One point from each axis pair gives 2 * 2 * 2 = 8 faces. Their winding alternates
        // between octants, which FlatTriangle evens out.
        for (int x = 0; x < 2; ++x)
            for (int y = 2; y < 4; ++y)
                for (int z = 4; z < 6; ++z)
                    b.FlatTriangle(p[x], p[y], p[z], Vector3(0.f));
        break;
    }
    case MeshKind::TrianglePrism:
        Prism(b, {{0.f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, -0.15f, 0.15f);
        break;
    case MeshKind::SquarePrism:
        Prism(b, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, -0.15f, 0.15f);
        break;
    case MeshKind::Quad:
        b.FacingQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, up);
        break;
    case MeshKind::QuadLeft:
        b.FacingQuad({0.f, 0, -0.5f}, {1.f, 0, -0.5f}, {1.f, 0, 0.5f}, {0.f, 0, 0.5f}, up);
        break;
    case MeshKind::Ring:
        FlatRing(b, 0.4f, 0.5f);
        break;
    case MeshKind::Disc:
        FlatRing(b, 0.f, 0.5f);
        break;
    case MeshKind::Count:
        POLY_ASSERT(false, "MeshKind::Count is not a mesh");
        break;
    }
    // b.g is a member, not a whole local variable, so without std::move the return would copy both
    // vectors.
    return std::move(b.g);
}

// Builds on first use, then hands out the same object. The cache array never resizes, so a
// returned reference stays valid across later calls for other kinds.
const MeshGeometry& GeometryOf(MeshKind kind) {
    static std::array<MeshGeometry, static_cast<std::size_t>(MeshKind::Count)> cache;
    static std::array<bool, static_cast<std::size_t>(MeshKind::Count)> built{};
    auto i = static_cast<std::size_t>(kind);
    POLY_ASSERT(i < cache.size(), "unknown mesh kind");
    if (!built[i]) {
        cache[i] = BuildGeometry(kind);
        built[i] = true;
    }
    return cache[i];
}

} // namespace engine
