/*
 * Builds one frame's draw lists on the CPU. Build empties the old lists, fills in the camera, then
 * walks the visible renderers once, turning each into an instance for the overlay, transparent or
 * opaque bucket, some with a blob shadow as well. Each bucket is then ordered and cut into runs
 * that index its pass's instance list, so instances must not move afterwards. Particles and labels
 * follow from the world's own lists. The buckets share scratch vectors, so the blocks of Build
 * depend on their order.
 */
#include "engine/render/RenderBatches.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Sizes the per-kind arrays that Build indexes by mesh kind, so a renderer's mesh must be below
// MeshKind::Count.
constexpr std::size_t kKinds = static_cast<std::size_t>(MeshKind::Count);

MeshInstance InstanceOf(const MeshRenderer& r) {
    const Transform& t = r.transform();
    MeshInstance m;
    // Composed as translate * rotate * scale, so scale applies first and column 3 stays the world
    // position, which Build reads back for depth.
    m.model = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    m.model = glm::scale(m.model, t.lossyScale());
    const Material& mat = r.material;
    m.color = mat.color;
    m.surface = {mat.emission, mat.shininess, mat.unlit ? 1.f : 0.f, mat.gridSpacing};
    m.pattern = {mat.stripeSpacing, mat.textureOffset.x, mat.textureOffset.y, 0.f};
    m.patternColor = mat.patternColor;
    return m;
}

/// Appends runs for `pass.instances` whose kinds are given in order by `kinds`.
void RunsByStretch(RenderPass& pass, const std::vector<std::uint8_t>& kinds) {
    // Needs pass.runs empty at the start and kinds parallel to pass.instances, since i becomes a
    // run's first. Kinds 2, 2, 0, 2 give runs (2, 0, 2), (0, 2, 1) and (2, 3, 1): a kind that
    // returns later gets a new run, which keeps the draw order.
    for (std::uint32_t i = 0; i < kinds.size(); ++i) {
        auto kind = static_cast<MeshKind>(kinds[i]);
        if (!pass.runs.empty() && pass.runs.back().mesh == kind)
            ++pass.runs.back().count;
        else
            pass.runs.push_back({kind, i, 1});
    }
}

} // namespace

// Vectors keep their capacity for the next Build; camera and shadowPlaneY keep their last values.
void RenderBatches::Clear() {
    opaque.Clear();
    transparent.Clear();
    overlay.Clear();
    shadows.clear();
    particles.clear();
    labels.clear();
}

void RenderBatches::Build(const RenderWorld& world, const Camera& cam) {
    Clear();
    const Transform& ct = cam.transform();
    camera.width = world.viewportWidth();
    camera.height = world.viewportHeight();
    camera.view = ViewMatrix(cam);
    camera.projection =
        ProjectionMatrix(cam, static_cast<float>(camera.width) / static_cast<float>(camera.height));
    camera.viewProjection = camera.projection * camera.view;
    camera.position = ct.position();
    camera.right = ct.right();
    camera.up = ct.up();
    camera.forward = ct.forward();
    camera.background = cam.backgroundColor;
    camera.fieldOfView = cam.fieldOfView;

    const LightSettings& light = world.light;
    shadowPlaneY = light.shadowPlaneY;
    // Shadows slide away from the light with height, as a low sun would cast them.
    const float lightDown = std::max(0.25f, -light.direction.y);
    // Sideways shift per unit of height: direction (0.6, -0.8, 0) slides 0.75 along x. The 0.25
    // floor on the divisor bounds the slide for a level or upward light.
    const Vector2 lightSlide(light.direction.x / lightDown, light.direction.z / lightDown);

    // Opaque instances go to scratch first, then land grouped by kind (a counting sort).
    scratch_.clear();
    // scratch_ and order_ collect overlays only; opaque instances go straight into
    // opaque.instances, with kinds as a parallel list.
    order_.clear();
    kindCounts_.assign(kKinds, 0u);
    std::vector<std::uint8_t>& kinds = kindScratch_;
    kinds.clear();
    std::size_t transparentCount = 0;
    for (const MeshRenderer* r : world.visibleRenderers()) {
        if (!r->isVisible()) continue;
        MeshInstance inst = InstanceOf(*r);
        const auto kind = static_cast<std::uint8_t>(r->mesh);
        if (r->castShadow && !r->overlay) {
            Vector3 centre, extents;
            r->WorldBounds(centre, extents);
            float height = centre.y - extents.y - shadowPlaneY;
            // One standing partly in the floor (a grown tank) still casts, right under it; only
            // what is mostly beneath the floor casts none.
            if (centre.y - shadowPlaneY > -0.05f && light.shadowStrength > 0.f) {
                // A bottom below the floor counts as height 0, so a sunken object's shadow neither
                // slides backwards nor exceeds full strength.
                float h = std::max(0.f, height);
                Vector3 at(centre.x + lightSlide.x * h, shadowPlaneY + 0.015f, centre.z + lightSlide.y * h);
                // Full strength on the floor, half at height 6, and held at a quarter from height
                // 9 up.
                float fade = Mathf::Clamp(1.f - h / 12.f, 0.25f, 1.f);
                MeshInstance s;
                s.model = glm::scale(glm::translate(glm::mat4(1.f), at),
                                     Vector3(extents.x * 2.5f + 0.2f, 1.f, extents.z * 2.5f + 0.2f));
                s.color = {0.f, 0.f, 0.f, light.shadowStrength * fade};
                shadows.push_back(s);
            }
        }
        if (r->overlay) {
            // The index is taken before the push, so it is the slot the instance is about to fill.
            order_.push_back(
                {static_cast<float>(r->sortingOrder), static_cast<std::uint32_t>(scratch_.size()), kind});
            scratch_.push_back(inst);
        } else if (inst.color.a < 0.999f) {
            // Distance along the view axis; far ones draw first.
            float depth = glm::dot(Vector3(inst.model[3]) - camera.position, camera.forward);
            transparentBuffer_.push_back(inst);
            // Depth is negated so that an ascending sort puts the farthest first.
            transparentOrder_.push_back({-depth, static_cast<std::uint32_t>(transparentCount++), kind});
        } else {
            ++kindCounts_[kind];
            opaque.instances.push_back(inst);
            kinds.push_back(kind);
        }
    }

    // Opaque: place by kind.
    {
        // Counts 2, 0, 3 give offsets 0, 2, 2 and runs at 0 and 2, with none for the unused kind.
        // Each offset then advances as its kind is placed, so instances of one kind keep the order
        // they were visited in.
        std::uint32_t offsets[kKinds];
        std::uint32_t at = 0;
        for (std::size_t k = 0; k < kKinds; ++k) {
            offsets[k] = at;
            if (kindCounts_[k]) opaque.runs.push_back({static_cast<MeshKind>(k), at, kindCounts_[k]});
            at += kindCounts_[k];
        }
        sorted_.resize(opaque.instances.size());
        for (std::size_t i = 0; i < opaque.instances.size(); ++i)
            sorted_[offsets[kinds[i]]++] = opaque.instances[i];
        opaque.instances.swap(sorted_);
    }

    // Transparent: back to front, runs per stretch of one kind.
    {
        std::sort(transparentOrder_.begin(), transparentOrder_.end(),
                  [](const Sortable& a, const Sortable& b) { return a.key < b.key; });
        // Reuses the opaque list of kinds, so the opaque placement must be finished by now.
        kinds.clear();
        for (const Sortable& s : transparentOrder_) {
            transparent.instances.push_back(transparentBuffer_[s.index]);
            kinds.push_back(s.kind);
        }
        RunsByStretch(transparent, kinds);
        // Emptied here because the start of Build doesn't clear these two.
        transparentOrder_.clear();
        transparentBuffer_.clear();
    }

    // Overlays: by sorting order, then kind, then registration.
    {
        std::sort(order_.begin(), order_.end(), [](const Sortable& a, const Sortable& b) {
            if (a.key != b.key) return a.key < b.key;
            if (a.kind != b.kind) return a.kind < b.kind;
            // The index settles ties, since std::sort doesn't keep equal elements in order.
            return a.index < b.index;
        });
        kinds.clear();
        for (const Sortable& s : order_) {
            overlay.instances.push_back(scratch_[s.index]);
            kinds.push_back(s.kind);
        }
        RunsByStretch(overlay, kinds);
    }

    // Particles: world-space billboards, shrinking and fading over their lifetime.
    for (const ParticleSystem* ps : world.particleSystems()) {
        const int n = ps->particleCount();
        const ParticleSystem::Particle* p = ps->particles();
        const float endFactor = ps->main.endSizeFactor;
        for (int i = 0; i < n; ++i) {
            // A particle with no lifetime counts as fully aged, so its alpha becomes 0.
            float t = p[i].lifetime > 0.f ? Mathf::Clamp01(p[i].age / p[i].lifetime) : 1.f;
            float size = p[i].size * Mathf::LerpUnclamped(1.f, endFactor, t);
            Color c = p[i].color;
            // Halfway through its life a particle still has 75% of its alpha.
            c.a *= 1.f - t * t; // hold, then fade out
            particles.push_back({Vector4(p[i].position, size), c});
        }
    }

    // Labels: projected centres, sized by distance; far ones first so near ones read on top.
    const float tanHalf = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    for (const TextMesh* t : world.labels()) {
        if (t->text.empty()) continue;
        Vector3 s = cam.WorldToScreenPoint(t->transform().position());
        // Drops labels behind the near plane; with a positive near distance this also keeps s.z
        // above zero for the division below.
        if (s.z <= cam.nearClipPlane) continue;
        // Only the label's anchor point is tested, so the 200-pixel margin keeps text whose anchor
        // lies just outside the view.
        if (s.x < -200.f || s.y < -200.f || s.x > camera.width + 200.f || s.y > camera.height + 200.f)
            continue;
        // Without a screenSize the text has a world height, and 2 * s.z * tanHalf is the world
        // height in view at that depth. At 60 degrees and depth 10 that is about 11.55 units, so
        // one unit covers about 94 of 1080 pixels.
        float px = t->screenSize > 0.f ? LabelPixelHeight(t->screenSize, camera.width, camera.height)
                                       : t->characterSize * t->transform().lossyScale().y *
                                             static_cast<float>(camera.height) / (2.f * s.z * tanHalf);
        // The item borrows the TextMesh, which must outlive its use in this list.
        labels.push_back({t, Vector2(s.x, s.y), px, s.z});
    }
    std::sort(labels.begin(), labels.end(),
              [](const LabelItem& a, const LabelItem& b) { return a.depth > b.depth; });
}

// A size of 20 stays 20 pixels at 1280x720 and becomes 30 at 1920x1080. The shorter side counts as
// at least 1, so an empty viewport still gives a positive height for a positive size.
float LabelPixelHeight(float screenSize, int width, int height) {
    return screenSize * static_cast<float>(std::max(1, std::min(width, height))) / 720.f;
}

// Shadows and particles add one call each when present; labels are not counted.
std::size_t RenderBatches::DrawCalls() const {
    return opaque.runs.size() + transparent.runs.size() + overlay.runs.size() + (shadows.empty() ? 0 : 1) +
           (particles.empty() ? 0 : 1);
}

} // namespace engine
