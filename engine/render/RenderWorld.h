#pragma once
// The render-side lists of one scene: cameras, renderers and world labels, the visibility pass
// and the lighting settings. It is pure data and math, so it works headless; backends draw
// from it.
//
// The visibility pass costs what moved and what is near the view, not the scene's size:
// renderers hear of transform changes through the scene's flush and are then re-placed in a
// grid on the x-z plane by their transform's world position, or by their parent's when they
// sit close to it (a renderer whose mesh can reach further than a cell allows, or that lies
// far off, goes on a short list tested every pass). Each pass tests only the renderers in the
// cells under the cameras' view, the short list and those seen at the last pass, with the same
// box test as a test of every renderer would use; their bounds are worked out then, for those
// that moved and are not ruled out of view by where the grid holds them.

#include "engine/math/Math.h"
#include "engine/render/Frustum.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TextMesh;

struct LightSettings {
    // Towards which light travels: from the viewer's upper left, so the faces a top-down camera
    // sees are lit and shadows fall up and to the right.
    Vector3 direction = Vec::Normalized(Vector3(0.35f, -1.f, 0.45f));
    Color lightColor{1.f, 0.98f, 0.94f, 1.f};
    Color ambient{0.55f, 0.58f, 0.64f, 1.f};       // from the sky, on surfaces facing up
    Color groundAmbient{0.40f, 0.39f, 0.40f, 1.f}; // bounced from the floor, on surfaces facing down
    float rim = 0.18f;                             // brightening of silhouette edges, 0 .. 1
    float shadowPlaneY = 0.f;                      // height of the floor that blob shadows fall on
    float shadowStrength = 0.38f;                  // darkness at a shadow's centre, 0 .. 1
};

class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();

    /// After LateUpdate: finds the renderers whose bounds are in any camera's view and delivers
    /// the changes through the scene, in the order the renderers were switched on.
    void VisibilityPass(Scene& scene);

    /// Makes room for `renderers` live renderers, so a scene that stays within them switches
    /// renderers on and off without allocating.
    void Reserve(std::size_t renderers);

    /// Viewport size in pixels used for the camera aspect and screen projections.
    void SetViewport(int width, int height);
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }

    LightSettings light;

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    /// Drops every reference to a renderer that is about to be destroyed.
    void Forget(MeshRenderer& r);
    void Add(TextMesh& t);
    void Remove(TextMesh& t);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    /// Live renderers, in no particular order.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    /// The renderers the last pass found in view, in the order they were switched on.
    const std::vector<MeshRenderer*>& visibleRenderers() const { return visible_; }
    /// Renderers the last pass tested (the cells under the view, the short list and the last
    /// visible ones), for benchmarks and tests.
    std::size_t testedCount() const { return tested_; }
    /// Renderers on the short list tested every pass.
    std::size_t looseCount() const { return looseCount_; }
    const std::vector<TextMesh*>& labels() const { return labels_; }
    /// A new number for each particle system of the scene, in creation order, for seeding.
    std::uint64_t NextParticleSeed() { return ++particleSeeds_; }
    /// Live particle systems, drawn as billboards.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    std::size_t visibleCount() const { return visible_.size(); }

private:
    friend class MeshRenderer;
    static constexpr int kLoose = -2;        // MeshRenderer::cell_ of the short list
    static constexpr int kHeightBins = 1024; // one per unit of height, centred on y = 0
    static constexpr float kMaxReach = 8.f;  // furthest a gridded renderer's mesh may reach
    /// Places the renderers on the list of placements to refresh.
    void PlaceChanged();
    /// Re-places `r` by its transform's world position and scale, or by its parent's.
    void Place(MeshRenderer& r);
    /// For a mesh within `reach` of `p`: -1 when it is outside every camera's view for
    /// certain, 1 when its box is in one for certain, 0 when only its box can tell.
    int SureView(const Vector3& p, float reach) const;
    /// Finds this pass's footprints of the views (all finite when `finite`).
    void FindFootprints(bool finite);
    void Link(MeshRenderer& r, int cell);
    void Unlink(MeshRenderer& r);
    /// The cell of a world x-z position, or -1 outside the grid.
    int CellOf(float x, float z) const;
    /// Lays the grid over every live renderer that fits it and places them all again.
    void RebuildGrid();
    /// Tests every live renderer (a view made of numbers that are not finite).
    void ConsiderAll();
    void Consider(MeshRenderer& r);
    void ConsiderCells(const Vector2& min, const Vector2& max);

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_; // live, swap-removed
    std::vector<MeshRenderer*> placing_;   // placements to refresh at the next pass (see MeshRenderer)
    std::vector<MeshRenderer*> visible_;   // in view at the last pass, by switch-on order
    std::vector<MeshRenderer*> entering_;  // scratch: came into view this pass
    std::vector<MeshRenderer*> testing_;   // scratch: this pass's candidates
    std::vector<MeshRenderer*> leaving_;   // stopped being live while visible
    // The grid: heads of the renderers' lists per cell, over [origin, origin + n * cellSize).
    std::vector<MeshRenderer*> cells_;
    MeshRenderer* loose_ = nullptr; // head of the short list
    float cellSize_ = 16.f, originX_ = 0.f, originZ_ = 0.f;
    // Placing and the pass both map positions to cells with this one factor, so a position
    // within a footprint always falls in a cell the pass looks at.
    float inverseCell_ = 1.f / 16.f;
    int nx_ = 0, nz_ = 0;
    std::size_t gridded_ = 0, looseCount_ = 0, outside_ = 0; // outside: would fit, off the grid
    std::vector<std::uint32_t> heightBins_;                  // gridded renderers per unit of height
    std::uint64_t nextOrder_ = 0;
    std::uint64_t orderAtLastPass_ = 0; // renderers switched on since have larger orders
    std::uint32_t pass_ = 0;
    static constexpr int kMaxCameras = 4; // a fixed small array keeps the pass allocation free
    Frustum frustums_[kMaxCameras];       // this pass's, of the live cameras
    int cameraCount_ = 0;
    // Per camera, the floor rectangle holding every gridded renderer's position that may be in
    // view (when found), for positions at heights within [footprintLow_, footprintHigh_] (every
    // camera's rectangle is found when low <= high).
    Vector2 footprintMin_[kMaxCameras], footprintMax_[kMaxCameras];
    bool footprintFound_[kMaxCameras] = {};
    float footprintLow_ = 1.f, footprintHigh_ = 0.f;
    // What the rectangles were found for: the same views over the same heights find the same.
    Frustum footprintFrustums_[kMaxCameras];
    int footprintCameras_ = -1, footprintLowBin_ = 0, footprintHighBin_ = -1;
    std::size_t tested_ = 0;
    std::vector<TextMesh*> labels_;
    std::vector<ParticleSystem*> particleSystems_;
    std::uint64_t particleSeeds_ = 0;
    struct Event {
        MeshRenderer* renderer;
        bool visible;
    };
    std::vector<Event> events_;
    int viewportWidth_ = 1280;
    int viewportHeight_ = 720;
};

} // namespace engine
