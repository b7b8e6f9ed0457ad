/*
 * Keeps the loaded skin catalogue, builds bodies from its looks and draws the shop pictures of the
 * same looks by casting rays. A look is a list of parts: the first is the body itself and the
 * others are placed relative to it, both in the scene and in the pictures. LoadMatchSkins has to
 * succeed before MatchSkins returns anything but an empty catalogue. For a picture, each pixel's
 * ray is carried into the unit space of every part, the nearest hit is shaded, and an outline is
 * added at the end.
 */
#include "app/art/SkinBodies.h"

#include "game/arena/ToggleVisible.h"
#include "game/persistence/Prefs_Players.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Sprite.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using namespace engine;
using polytank::SkinCatalogue;
using polytank::SkinDefinition;
using polytank::SkinLook;
using polytank::SkinPart;

namespace {

struct SkinData {
    SkinCatalogue catalogue;
    bool loaded = false;
    std::string root; // the assets folder it was read from: another folder reads it again
};
// One shared instance, created on first use; the load function writes it and MatchSkins hands out
// its catalogue.
SkinData& Data() {
    static SkinData data;
    return data;
}

void ApplyPart(GameObject& o, const SkinPart& part) {
    Transform& t = o.transform();
    t.SetLocalPosition(part.position);
    t.SetLocalRotation(Quat::Euler(part.rotation));
    t.SetLocalScale(part.scale);
    // An object that already has a renderer is restyled in place instead of being given a second
    // one.
    MeshRenderer* existing = o.GetComponent<MeshRenderer>();
    MeshRenderer& r = existing ? *existing : o.AddComponent<MeshRenderer>();
    r.mesh = part.mesh;
    r.material.color = part.color;
    r.material.emission = part.emission;
    r.material.shininess = part.shininess;
}

// ---- Shop pictures: each pixel casts a ray straight down through the body's parts -------------

struct Hit {
    // Measured in lengths of the direction given to the test, which need not be 1.
    float t = std::numeric_limits<float>::max();
    Vector3 normal{0.f, 1.f, 0.f}; // in the part's unit space
};

/// The ray o + t d against the convex set { p : n.p <= c for every plane }.
template <std::size_t N>
bool HitConvex(const Vector3& o, const Vector3& d, const Vector4 (&planes)[N], Hit& hit) {
    // Each plane cuts the ray: planes it faces raise `enter`, planes it leaves through lower
    // `exit`, and it hits if some stretch remains. Straight down from y = 10 onto a unit cube, the
    // top gives 9.5 and the bottom 10.5, so the hit is at 9.5 with the top's normal.
    float enter = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
    Vector3 normal{0.f, 1.f, 0.f};
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float dn = glm::dot(n, d), on = glm::dot(n, o);
        // The ray runs parallel to this plane, so the plane either rules out the whole ray or does
        // not matter.
        if (std::fabs(dn) < 1e-7f) {
            if (on > p.w) return false;
            continue;
        }
        const float t = (p.w - on) / dn;
        if (dn < 0.f) {
            if (t > enter) {
                enter = t;
                normal = n;
            }
        } else {
            exit = std::min(exit, t);
        }
    }
    // A negative `enter` means the ray starts inside the solid or past it; both count as a miss,
    // and `hit` is left unchanged.
    if (enter > exit || enter < 0.f) return false;
    hit.t = enter;
    hit.normal = normal;
    return true;
}

bool HitBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, Hit& hit) {
    // Lower bounds are written as upper bounds on the negated axis: x >= lo.x becomes -x <= -lo.x.
    const Vector4 planes[6] = {{1, 0, 0, hi.x},   {-1, 0, 0, -lo.x}, {0, 1, 0, hi.y},
                               {0, -1, 0, -lo.y}, {0, 0, 1, hi.z},   {0, 0, -1, -lo.z}};
    return HitConvex(o, d, planes, hit);
}

/// A cylinder of radius `r` (and an inner radius `inner` that is hollow) along local y.
bool HitCylinder(const Vector3& o, const Vector3& d, float r, float inner, float y0, float y1, Hit& hit) {
    float best = std::numeric_limits<float>::max();
    Vector3 normal{0.f};
    // Caps.
    if (std::fabs(d.y) > 1e-7f)
        for (float y : {y0, y1}) {
            const float t = (y - o.y) / d.y;
            const Vector3 p = o + t * d;
            const float rr = p.x * p.x + p.z * p.z;
            // The inner radius matters for the caps alone: a ray meeting a cap within the hole
            // passes on.
            if (t >= 0.f && t < best && rr <= r * r && rr >= inner * inner) {
                best = t;
                normal = {0.f, y == y1 ? 1.f : -1.f, 0.f};
            }
        }
    // Side.
    const float a = d.x * d.x + d.z * d.z;
    // A ray along the axis never crosses the side, and the quadratic would divide by zero.
    if (a > 1e-9f) {
        const float b = 2.f * (o.x * d.x + o.z * d.z), c = o.x * o.x + o.z * o.z - r * r;
        const float disc = b * b - 4.f * a * c;
        if (disc >= 0.f) {
            // The smaller root is the near wall; it counts only if it lies between the caps and
            // before any cap already found.
            const float t = (-b - std::sqrt(disc)) / (2.f * a);
            const Vector3 p = o + t * d;
            if (t >= 0.f && t < best && p.y >= y0 && p.y <= y1) {
                best = t;
                normal = {p.x, 0.f, p.z};
            }
        }
    }
    if (best == std::numeric_limits<float>::max()) return false;
    hit.t = best;
    hit.normal = normal;
    return true;
}

bool HitSphere(const Vector3& o, const Vector3& d, Hit& hit) {
    // Sphere of radius 0.5 about the origin, hence 0.25. The direction is not assumed to have
    // length 1, so `a` stays in the formula.
    const float a = glm::dot(d, d), b = 2.f * glm::dot(o, d), c = glm::dot(o, o) - 0.25f;
    const float disc = b * b - 4.f * a * c;
    if (disc < 0.f) return false;
    const float t = (-b - std::sqrt(disc)) / (2.f * a);
    if (t < 0.f) return false;
    hit.t = t;
    hit.normal = o + t * d;
    return true;
}

// The shapes here are in unit space; the part's matrix gives size and place. Normals may come back
// with any length, and DrawSkinPicture normalizes them after the turn to world space. Flat meshes
// are treated as slabs 0.02 thick.
bool HitPart(MeshKind mesh, const Vector3& o, const Vector3& d, Hit& hit) {
    switch (mesh) {
    case MeshKind::Sphere:
    case MeshKind::IcoSphere:
        return HitSphere(o, d, hit);
    case MeshKind::Cube:
    case MeshKind::SquarePrism:
        return HitBox(o, d, Vector3(-0.5f), Vector3(0.5f), hit);
    case MeshKind::BoxZ:
        return HitBox(o, d, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 1.f}, hit);
    case MeshKind::Quad:
        return HitBox(o, d, {-0.5f, -0.01f, -0.5f}, {0.5f, 0.01f, 0.5f}, hit);
    case MeshKind::QuadLeft:
        return HitBox(o, d, {0.f, -0.01f, -0.5f}, {1.f, 0.01f, 0.5f}, hit);
    case MeshKind::Cylinder:
        return HitCylinder(o, d, 0.5f, 0.f, -0.5f, 0.5f, hit);
    case MeshKind::CylinderZ: {
        // Turned so the axis is local y, then the normal is turned back.
        const Vector3 oy{o.x, o.z, -o.y}, dy{d.x, d.z, -d.y};
        if (!HitCylinder(oy, dy, 0.5f, 0.f, 0.f, 1.f, hit)) return false;
        // Undoes the turn above: the cap at the far end, (0, 1, 0) in the turned space, becomes
        // (0, 0, 1).
        hit.normal = {hit.normal.x, -hit.normal.z, hit.normal.y};
        return true;
    }
    case MeshKind::Disc:
        return HitCylinder(o, d, 0.5f, 0.f, -0.01f, 0.01f, hit);
    case MeshKind::Ring:
        return HitCylinder(o, d, 0.5f, 0.4f, -0.01f, 0.01f, hit);
    case MeshKind::Pyramid: {
        // Each sloping side is a plane such as 2x + y <= 0.5: at the base, y = -0.5, it allows x
        // up to 0.5, and at y = 0.5 only 0, which is the tip.
        const Vector4 planes[5] = {
            {0, -1, 0, 0.5f}, {2, 1, 0, 0.5f}, {-2, 1, 0, 0.5f}, {0, 1, 2, 0.5f}, {0, 1, -2, 0.5f}};
        return HitConvex(o, d, planes, hit);
    }
    case MeshKind::Octahedron: {
        Vector4 planes[8];
        // The three low bits of `i` pick the signs of x, y and z, one face per octant: 5 gives
        // (-1, 1, -1). The corners lie 0.5 from the centre on each axis.
        for (int i = 0; i < 8; ++i)
            planes[i] = {i & 1 ? -1.f : 1.f, i & 2 ? -1.f : 1.f, i & 4 ? -1.f : 1.f, 0.5f};
        return HitConvex(o, d, planes, hit);
    }
    case MeshKind::TrianglePrism: {
        // The triangle lies in the xz plane: 1 wide at z = -0.5 and narrowing to an edge at z =
        // 0.5.
        const Vector4 planes[5] = {
            {0, 1, 0, 0.5f}, {0, -1, 0, 0.5f}, {0, 0, -1, 0.5f}, {2, 0, 1, 0.5f}, {-2, 0, 1, 0.5f}};
        return HitConvex(o, d, planes, hit);
    }
    case MeshKind::Count:
        break;
    }
    return false;
}

// A part with its matrices worked out once per picture instead of once per pixel. It points into
// the skin's own list, which must outlive it.
struct PlacedPart {
    const SkinPart* part;
    glm::mat4 toWorld;
    glm::mat4 toLocal;
    glm::mat3 normalToWorld;
};

// Applies scale first, then rotation, then position. No scale may be zero on any axis, because
// DrawSkinPicture inverts the matrix.
glm::mat4 LocalMatrix(const SkinPart& p) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), p.position);
    m *= glm::mat4_cast(Quat::Euler(p.rotation));
    return glm::scale(m, p.scale);
}

// Values beyond 0 to 1 are clamped, which the shading counts on when a highlight pushes a bright
// colour past 1.
std::uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    // RGBA8 in memory order: r in the lowest byte.
    return c(r) | c(g) << 8 | c(b) << 16 | c(a) << 24;
}

} // namespace

// ---- Catalogue ---------------------------------------------------------------------------------------

bool LoadMatchSkins(std::string& error) {
    if (Data().loaded && Data().root == engine::Assets::Root()) return true;
    // Read into a local first, so a failed load leaves the previous catalogue and its folder name
    // in place.
    SkinCatalogue loaded;
    if (!polytank::LoadSkinCatalogue(loaded, error)) return false;
    Data().catalogue = std::move(loaded);
    Data().loaded = true;
    Data().root = engine::Assets::Root();
    return true;
}

// The reference stays the same across loads but its content is replaced, so pointers to skins
// inside it must not be kept over a load from another folder.
const SkinCatalogue& MatchSkins() {
    return Data().catalogue;
}

// ---- Bodies ------------------------------------------------------------------------------------------

void DressBody(Scene& scene, GameObject& body, const SkinLook& look) {
    // A look without parts leaves the body as it was, with no renderer added.
    if (look.parts.empty()) return;
    ApplyPart(body, look.parts.front());
    body.GetComponent<MeshRenderer>()->castShadow = true;
    // Both component checks let a body that already carries these parts of its behaviour keep
    // them. The child parts below have no such check and are created on each call.
    if (!body.GetComponent<TweenAnimation>()) {
        // The hit flash: a quick blink towards white and back to the body's own colour.
        auto& flash = body.AddComponent<TweenAnimation>();
        flash.property = TweenProperty::MaterialColor;
        flash.endValue = Vector4(1.f, 1.f, 1.f, 1.f);
        flash.duration = 0.07f;
        flash.loops = 2;
        flash.loopType = LoopType::Yoyo;
        flash.ease = Ease::OutQuad;
    }
    if (!body.GetComponent<polytank::ToggleVisible>()) body.AddComponent<polytank::ToggleVisible>();
    // The first part is already on the body, so children start at 1 and are named after it:
    // body_1, body_2 and so on. Being children, they follow the first part's position, rotation
    // and scale.
    for (std::size_t i = 1; i < look.parts.size(); ++i)
        ApplyPart(scene.CreateGameObject(body.name() + "_" + std::to_string(i), &body.transform()),
                  look.parts[i]);
}

GameObject& BuildBody(Scene& scene, Transform& parent, const std::string& name, const SkinLook& look) {
    GameObject& body = scene.CreateGameObject(name, &parent);
    DressBody(scene, body, look);
    return body;
}

void AddSkinBodies(Scene& scene, Transform& bodies, const SkinCatalogue& catalogue) {
    for (const SkinDefinition* skin : catalogue.All()) {
        // Skins that already have a body under this parent are skipped, so a second call adds just
        // the missing ones. New bodies start inactive.
        if (bodies.Find(skin->row.columnName)) continue;
        BuildBody(scene, bodies, skin->row.columnName, skin->look).SetActive(false);
    }
}

// ---- Shop pictures -------------------------------------------------------------------------------------

Sprite& DrawSkinPicture(const SkinDefinition& skin) {
    constexpr int kSize = 96;
    constexpr float kHalfView = 0.78f; // world half-width the picture shows
    Sprite& sprite = SpriteLibrary::Create("Skin_" + skin.row.columnName, kSize, kSize);
    // Pixels whose ray hits nothing are not written below, so old content has to be cleared first.
    std::fill(sprite.pixels.begin(), sprite.pixels.end(), 0u);

    std::vector<PlacedPart> placed;
    const glm::mat4 root = skin.look.parts.empty() ? glm::mat4(1.f) : LocalMatrix(skin.look.parts.front());
    for (std::size_t i = 0; i < skin.look.parts.size(); ++i) {
        const SkinPart& p = skin.look.parts[i];
        // Matches the parent and child placing of DressBody; without `root` the extra parts would
        // miss the first part's transform.
        glm::mat4 m = i == 0 ? root : root * LocalMatrix(p);
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0).
        placed.push_back({&p, m, glm::inverse(m), glm::inverseTranspose(glm::mat3(m))});
    }
    const Vector3 light = Vec::Normalized({-0.45f, 1.f, 0.55f});
    std::vector<float> alpha(static_cast<std::size_t>(kSize * kSize), 0.f);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Screen up is world +z, as the match camera shows it.
            const float x = ((px + 0.5f) / kSize * 2.f - 1.f) * kHalfView;
            const float z = (1.f - (py + 0.5f) / kSize * 2.f) * kHalfView;
            // Rays start at height 10, so the body's parts must lie below that.
            const Vector3 origin{x, 10.f, z}, dir{0.f, -1.f, 0.f};
            float nearest = std::numeric_limits<float>::max();
            const PlacedPart* best = nullptr;
            Vector3 normal{0.f, 1.f, 0.f};
            for (const PlacedPart& pp : placed) {
                const Vector3 o = Vector3(pp.toLocal * Vector4(origin, 1.f));
                // Deliberately not normalized: distances along the ray then mean the same in every
                // part's space and can be compared. The 0 in the fourth place keeps the part's
                // position out of the direction.
                const Vector3 d = Vector3(pp.toLocal * Vector4(dir, 0.f));
                Hit hit;
                if (HitPart(pp.part->mesh, o, d, hit) && hit.t < nearest) {
                    nearest = hit.t;
                    best = &pp;
                    normal = Vec::Normalized(pp.normalToWorld * hit.normal);
                }
            }
            if (!best) continue;
            const Color& c = best->part->color;
            const float diffuse = std::max(glm::dot(normal, light), 0.f);
            // Surfaces turned away from the light still get 0.42 of their colour, fully lit ones
            // 1. Emission then pulls the result towards 1: at 0.5, a shade of 0.42 becomes 0.71.
            const float lit = 0.42f + 0.58f * diffuse;
            const float shade = Mathf::Lerp(lit, 1.f, best->part->emission);
            // The viewer looks from straight above, so the highlight peaks where the normal lies
            // halfway between the light and up. It is added equally to all three channels, which
            // makes it white.
            const float highlight =
                std::pow(std::max(glm::dot(normal, Vec::Normalized(light + Vec::up)), 0.f), 24.f) *
                best->part->shininess * 0.6f;
            const std::size_t i = static_cast<std::size_t>(py * kSize + px);
            sprite.pixels[i] =
                Pack(c.r * shade + highlight, c.g * shade + highlight, c.b * shade + highlight, c.a);
            alpha[i] = c.a;
        }
    // A dark outline around the silhouette keeps the picture readable on any button colour.
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const std::size_t i = static_cast<std::size_t>(py * kSize + px);
            // Reads the separate alpha list, which this pass never changes; testing the sprite's
            // pixels instead would let the outline grow from its own pixels.
            if (alpha[i] > 0.f) continue;
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    // The limit of 5 rounds the 5x5 neighbourhood: an offset of (2, 1) counts, the
                    // corner (2, 2) with 8 does not.
                    if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && dx * dx + dy * dy <= 5)
                        edge = alpha[static_cast<std::size_t>(ny * kSize + nx)] > 0.f;
                }
            if (edge) sprite.pixels[i] = Pack(0.12f, 0.12f, 0.16f, 0.85f);
        }
    ++sprite.version;
    return sprite;
}

polytank::Prefs_Players& BuildPrefsPlayers(Scene& scene, const SkinCatalogue& catalogue) {
    GameObject& o = scene.CreateGameObject("Prefs_Players");
    auto& prefs = o.AddComponent<polytank::Prefs_Players>();
    // The rows must be filled before the pictures are attached to them.
    polytank::FillPrefsPlayers(catalogue, prefs);
    auto picture = [&](std::vector<polytank::PlayersSetUp>& rows, const std::vector<SkinDefinition>& skins) {
        // Row and skin are matched by position, so both lists must be in the same order; the loop
        // stops at the shorter one.
        for (std::size_t i = 0; i < rows.size() && i < skins.size(); ++i)
            rows[i].shopSprite = &DrawSkinPicture(skins[i]);
    };
    picture(prefs.Players_SetUp, catalogue.classic);
    picture(prefs.PlayersLegendary_SetUp, catalogue.legendary);
    picture(prefs.PlayersHats_SetUp, catalogue.hats);
    return prefs;
}

} // namespace app
