#pragma once
// The render-side lists of one scene: cameras, renderers and world labels, the visibility pass
// and the lighting settings. It is pure data and math, so it works headless; backends draw
// from it.
//
// The visibility pass costs what moved and what is near the view, not the scene's size:
// renderers are held in groups (see RenderGroup: those on one transform and on its children
// close to it), which hear of transform changes through the scene's flush and are then
// re-placed in a grid on the x-z plane by their transform's world position (a group whose
// meshes can reach further than a cell allows, or that lies far off, goes on a short list
// tested every pass). Each pass tests only the renderers of the groups in the cells under the
// cameras' view, of the short list and those seen at the last pass, with the same box test as
// a test of every renderer would use; their bounds are worked out then, for those that moved
// and are not ruled out of view, or sure to be in it, by where the grid holds their group.

#include "engine/math/Math.h"
#include "engine/render/Frustum.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class RenderGroup;
class Scene;
class TextMesh;
class Transform;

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
    /// Groups of renderers on the short list tested every pass.
    std::size_t looseCount() const { return looseCount_; }
    /// Groups filed elsewhere than where they are would file them now, or by a reach other
    /// than their parts' now (none, unless placing went wrong), for tests.
    std::size_t MisfiledGroups() const;
    /// Groups of renderers in use (one per transform that places renderers, live or parked),
    /// for benchmarks and tests.
    std::size_t groupCount() const { return groupsInUse_; }
    /// Groups made, in use or waiting to be, for tests.
    std::size_t groupRoom() const { return groupsMade_; }
    const std::vector<TextMesh*>& labels() const { return labels_; }
    /// A new number for each particle system of the scene, in creation order, for seeding.
    std::uint64_t NextParticleSeed() { return ++particleSeeds_; }
    /// Live particle systems, drawn as billboards.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    std::size_t visibleCount() const { return visible_.size(); }

private:
    friend class MeshRenderer;
    friend class RenderGroup;
    static constexpr int kUnplaced = -1;              // RenderGroup::slot_ out of the grid and the short list
    static constexpr int kLoose = -2;                 // RenderGroup::slot_ of the short list
    static constexpr int kBinBits = 10;               // a gridded slot is cell << kBinBits | height band
    static constexpr int kHeightBins = 1 << kBinBits; // one per unit of height, centred on y = 0
    static constexpr int kMaxCells = 1 << 21;         // so that every slot is an int
    static constexpr float kMaxReach = 8.f;           // furthest a gridded group's meshes may reach
    /// Puts `g` on the list of placements to refresh, once.
    void Note(RenderGroup& g);
    /// Holds a live renderer in its parent's group when it is close to its parent, else in
    /// its own transform's.
    void Join(MeshRenderer& r);
    /// Takes a renderer out of its group, parked or live (a group left empty is given back).
    void Leave(MeshRenderer& r);
    /// Its transform has another parent: held again by where it is now (parked, it leaves).
    void Regroup(MeshRenderer& r);
    /// The transform whose group a renderer switched on now would join: its parent's when it
    /// is close to it, else its own.
    Transform& HomeOf(MeshRenderer& r) const;
    /// Switched on again, a parked renderer keeps its group when it is the one it would join
    /// afresh; else it leaves it and joins that one.
    void Unpark(MeshRenderer& r);
    /// One more member of `g` is live: woken when it was parked, else placed again at the pass.
    void CountLive(RenderGroup& g);
    /// `g` has no live member left: out of the grid, its watch quiet, kept for their return.
    void Park(RenderGroup& g);
    /// A member of the parked `g` is live again: heard again and placed at the next pass.
    void Wake(RenderGroup& g);
    /// Calls `f` on every group in use, parked ones too.
    template <class F> void ForEachGroup(F&& f) const;
    /// The group placed by `anchor`, made when there is none.
    RenderGroup& GroupOn(Transform& anchor);
    void Release(RenderGroup& g);
    /// Places the groups on the list of placements to refresh.
    void PlaceChanged();
    /// Re-places `g` by its transform's world position; false when it was given back (its
    /// last renderer went its own way).
    bool Place(RenderGroup& g);
    /// Works out how far the members' meshes can reach from the anchor at world scale `s`,
    /// its world position `p`; sends those that lie too far from it to their own transform's
    /// group. False when `g` was left empty and given back.
    bool MeasureParts(RenderGroup& g, const Vector3& p, const Vector3& s);
    /// How far the members' meshes can reach from where `g` is held.
    static float Reach(const RenderGroup& g);
    /// Where `g` belongs by its position and reach: a gridded slot or kLoose (then `offGrid`
    /// tells whether it would fit a grid laid over it).
    int SlotFor(const RenderGroup& g, bool& offGrid) const;
    /// Puts `g` in the cell (or on the short list) for its position and reach.
    void LinkByPlace(RenderGroup& g);
    void Relink(RenderGroup& g, int slot, bool offGrid);
    /// For a mesh within `reach` of `p`: -1 when it is outside every camera's view for
    /// certain, 1 when its box is in one for certain, 0 when only its box can tell.
    int SureView(const Vector3& p, float reach) const;
    /// Finds this pass's footprints of the views (all finite when `finite`).
    void FindFootprints(bool finite);
    void Link(RenderGroup& g, int slot);
    void Unlink(RenderGroup& g);
    /// The cell of a world x-z position, or -1 outside the grid.
    int CellOf(float x, float z) const;
    /// The column (or row) of one coordinate along an axis of `n` cells from `origin`, or -1.
    int ColumnOf(float v, float origin, int n) const;
    /// The first and last coordinate the grid files in column (or row) `c`; false when they
    /// cannot be told in a few steps.
    bool ColumnSpan(int c, float origin, int n, float& lo, float& hi) const;
    /// Finds the rectangle within which `g`, as it is filed now, stays filed the same.
    void FindKeep(RenderGroup& g);
    /// Lays the grid over every group that fits it and places them all again.
    void RebuildGrid();
    /// Tests every live renderer (a view made of numbers that are not finite).
    void ConsiderAll();
    void Consider(MeshRenderer& r);
    void Consider(const RenderGroup& g);
    void ConsiderCells(const Vector2& min, const Vector2& max);

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_; // live, swap-removed
    std::vector<RenderGroup*> placing_;    // placements to refresh at the next pass
    std::vector<MeshRenderer*> visible_;   // in view at the last pass, by switch-on order
    std::vector<MeshRenderer*> entering_;  // scratch: came into view this pass
    std::vector<MeshRenderer*> testing_;   // scratch: this pass's candidates
    std::vector<MeshRenderer*> leaving_;   // stopped being live while visible
    // The grid: heads of the groups' lists per cell, over [origin, origin + n * cellSize).
    std::vector<RenderGroup*> cells_;
    RenderGroup* loose_ = nullptr; // head of the short list
    // Groups live in blocks that never move (transforms hold them as watchers); those not in
    // use wait on a free list. There are never more in use than live renderers and parked ones
    // kept in groups.
    struct GroupBlock {
        std::unique_ptr<RenderGroup[]> groups;
        std::size_t count;
    };
    std::vector<GroupBlock> groupBlocks_;
    std::size_t groupsMade_ = 0, groupsInUse_ = 0;
    std::size_t parkedMembers_ = 0; // switched-off renderers kept in their groups
    RenderGroup* freeGroups_ = nullptr;
    float cellSize_ = 16.f, originX_ = 0.f, originZ_ = 0.f;
    // Placing and the pass both map positions to cells with this one factor, so a position
    // within a footprint always falls in a cell the pass looks at.
    float inverseCell_ = 1.f / 16.f;
    int nx_ = 0, nz_ = 0;
    std::size_t gridded_ = 0, looseCount_ = 0, outside_ = 0; // outside: would fit, off the grid
    std::vector<std::uint32_t> heightBins_;                  // gridded groups per unit of height
    static constexpr int kBinWords = kHeightBins / 64;
    std::uint64_t binsInUse_[kBinWords] = {}; // a bit per height band holding gridded groups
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
