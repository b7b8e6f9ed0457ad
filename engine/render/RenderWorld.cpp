#include "engine/render/RenderWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderWorld::RenderWorld() : heightBins_(kHeightBins, 0u) {
    Reserve(1024);
    particleSystems_.reserve(64);
}

RenderWorld::~RenderWorld() = default;

void RenderWorld::Reserve(std::size_t renderers) {
    for (std::vector<MeshRenderer*>* v : {&renderers_, &visible_, &entering_, &testing_, &leaving_})
        if (v->capacity() < renderers) v->reserve(renderers);
    // Every live renderer that moved, and room for those switched off and on again meanwhile.
    if (placing_.capacity() < 2 * renderers) placing_.reserve(2 * renderers);
    if (events_.capacity() < 2 * renderers) events_.reserve(2 * renderers);
}

void RenderWorld::SetViewport(int width, int height) {
    viewportWidth_ = std::max(1, width);
    viewportHeight_ = std::max(1, height);
}

void RenderWorld::Add(Camera& c) {
    c.worldIndex_ = static_cast<int>(cameras_.size());
    cameras_.push_back(&c);
}

void RenderWorld::Remove(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        cameras_[i]->worldIndex_ = static_cast<int>(i);
    c.worldIndex_ = -1;
}

void RenderWorld::Add(MeshRenderer& r) {
    if (r.worldIndex_ >= 0) return;
    r.worldIndex_ = static_cast<int>(renderers_.size());
    r.order_ = ++nextOrder_;
    renderers_.push_back(&r);
    // Every renderer may come into view, leave or move in one pass; sized here, switching
    // renderers on and off and moving them never allocates.
    Reserve(renderers_.capacity());
    r.world_ = this;
    r.nearParent_ = true;
    r.transform().AddWatcher(r);
    r.WorldPlacementMayHaveChanged();
}

void RenderWorld::Remove(MeshRenderer& r) {
    if (r.worldIndex_ < 0) return;
    const auto i = static_cast<std::size_t>(r.worldIndex_);
    renderers_[i] = renderers_.back();
    renderers_[i]->worldIndex_ = static_cast<int>(i);
    renderers_.pop_back();
    r.worldIndex_ = -1;
    r.world_ = nullptr;
    if (Transform* t = r.watchedTransform()) t->RemoveWatcher(r);
    Unlink(r);
    r.placementDirty_ = false;
    // It stays on the visible list until the pass, which reports it gone (or judges it again
    // when it is live again by then).
    if (r.visible_) leaving_.push_back(&r);
}

void RenderWorld::Forget(MeshRenderer& r) {
    Remove(r);
    auto drop = [&r](std::vector<MeshRenderer*>& v) {
        v.erase(std::remove(v.begin(), v.end(), &r), v.end());
    };
    drop(leaving_);
    drop(placing_);
    drop(visible_);
    events_.erase(
        std::remove_if(events_.begin(), events_.end(), [&](const Event& e) { return e.renderer == &r; }),
        events_.end());
}

void RenderWorld::PlaceChanged() {
    // The renderers, their transforms and those transforms' parents lie all over the heap:
    // each is fetched some places ahead, so that placing mostly finds them in the cache.
    constexpr std::size_t kRendererAhead = 24, kTransformAhead = 16, kParentAhead = 8;
    auto fetch = [](const void* p, int lines) {
        for (int i = 0; i < lines; ++i)
            __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
    };
    const std::size_t n = placing_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kRendererAhead < n) fetch(placing_[i + kRendererAhead], 3);
        if (i + kTransformAhead < n)
            if (const Transform* t = placing_[i + kTransformAhead]->watchedTransform()) fetch(t, 4);
        if (i + kParentAhead < n)
            if (const Transform* t = placing_[i + kParentAhead]->watchedTransform())
                if (const Transform* parent = t->parent()) fetch(parent, 2);
        MeshRenderer* r = placing_[i];
        if (!r->placementDirty_) continue; // switched off since
        r->placementDirty_ = false;
        Place(*r);
    }
    placing_.clear();
}

// ---- The grid -------------------------------------------------------------------------------

int RenderWorld::CellOf(float x, float z) const {
    const float fx = (x - originX_) * inverseCell_, fz = (z - originZ_) * inverseCell_;
    if (!(fx >= 0.f && fz >= 0.f && fx < static_cast<float>(nx_) && fz < static_cast<float>(nz_))) return -1;
    const int cx = std::min(static_cast<int>(fx), nx_ - 1), cz = std::min(static_cast<int>(fz), nz_ - 1);
    return cz * nx_ + cx;
}

void RenderWorld::Link(MeshRenderer& r, int cell) {
    MeshRenderer*& head = cell == kLoose ? loose_ : cells_[static_cast<std::size_t>(cell)];
    r.prevInCell_ = nullptr;
    r.nextInCell_ = head;
    if (head) head->prevInCell_ = &r;
    head = &r;
    r.cell_ = cell;
    if (cell == kLoose) ++looseCount_;
}

void RenderWorld::Unlink(MeshRenderer& r) {
    if (r.heightBin_ >= 0) {
        --heightBins_[static_cast<std::size_t>(r.heightBin_)];
        --gridded_;
        r.heightBin_ = -1;
    }
    if (r.offGrid_) {
        --outside_;
        r.offGrid_ = false;
    }
    if (r.cell_ == -1) return;
    MeshRenderer*& head = r.cell_ == kLoose ? loose_ : cells_[static_cast<std::size_t>(r.cell_)];
    if (r.prevInCell_)
        r.prevInCell_->nextInCell_ = r.nextInCell_;
    else
        head = r.nextInCell_;
    if (r.nextInCell_) r.nextInCell_->prevInCell_ = r.prevInCell_;
    r.prevInCell_ = r.nextInCell_ = nullptr;
    if (r.cell_ == kLoose) --looseCount_;
    r.cell_ = -1;
}

namespace {
bool SamePlanes(const Frustum& a, const Frustum& b) {
    for (int i = 0; i < 6; ++i)
        if (a.planes[i] != b.planes[i]) return false;
    return true;
}

// Every mesh kind lies within this distance of its transform's origin at unit scale (the unit
// cube's corners, and the meshes that grow forward from the origin to z = 1).
constexpr float kUnitMeshReach = 1.7321f;

float Largest(const Vector3& v) {
    return std::max(std::max(v.x, v.y), v.z);
}

/// Where the grid holds a renderer and how far its box, for any mesh kind, can reach from
/// there on each axis; true when that is its parent's position. A renderer close to its
/// parent is held there: the parent moved anyway and is read already, and the renderer's own
/// world placement is then only worked out when it is near enough to the view to be tested.
bool Locate(const Transform& t, bool tryParent, float maxReach, Vector3& at, float& reach) {
    Vector3 p, s;
    Quaternion q;
    const Transform* parent = tryParent ? t.parent() : nullptr;
    if (parent) {
        parent->GetWorld(p, q, s);
        // The child's world scale is this product; its offset from the parent is the scaled
        // local position turned, whose length no axis exceeds and the sum of sizes bounds.
        const float own = kUnitMeshReach * Largest(glm::abs(s * t.localScale()));
        const Vector3 o = glm::abs(s * t.localPosition());
        // The slack covers the rounding of the child's position, relative to where it lies.
        const float offset =
            (o.x + o.y + o.z) * 1.001f + 1e-5f * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z)) + 1e-4f;
        const float anchored = own + offset;
        if (anchored <= maxReach) { // close: the parent's position will do
            at = p;
            reach = anchored;
            return true;
        }
    }
    t.GetWorld(p, q, s);
    at = p;
    reach = kUnitMeshReach * Largest(glm::abs(s));
    return false;
}

/// The floor of v as an int, for v well within the int range.
int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}
} // namespace

void RenderWorld::Place(MeshRenderer& r) {
    // Placed with room for any mesh kind at its largest scale, so changing the mesh kind never
    // takes a renderer out of the cells it is found in. Bounds wait for the pass, which needs
    // them only for the renderers near the view.
    r.boundsValid_ = false;
    Vector3 p;
    float reach;
    // One held apart from its parent once stays so until it is switched on again, which spares
    // the bullets, far out in their plain container, a look at it every frame.
    r.nearParent_ = Locate(*r.watchedTransform(), r.nearParent_, kMaxReach, p, reach);
    r.at_ = p;
    r.reach_ = reach;
    constexpr float kHalfBins = static_cast<float>(kHeightBins / 2);
    int bin = -1;
    if (reach <= kMaxReach && p.y >= -kHalfBins && p.y < kHalfBins && std::isfinite(p.x + p.y + p.z))
        bin = FloorToInt(p.y) + kHeightBins / 2;
    const int cell = bin >= 0 ? CellOf(p.x, p.z) : -1;
    if (cell >= 0 && cell == r.cell_ && bin == r.heightBin_) return;
    const bool offGrid = bin >= 0 && cell < 0;
    if (cell < 0 && r.cell_ == kLoose && r.offGrid_ == offGrid) return;
    Unlink(r);
    Link(r, cell >= 0 ? cell : kLoose);
    if (cell >= 0) {
        ++heightBins_[static_cast<std::size_t>(bin)];
        ++gridded_;
        r.heightBin_ = bin;
    } else if (offGrid) {
        ++outside_;
        r.offGrid_ = true;
    }
}

int RenderWorld::SureView(const Vector3& p, float reach) const {
    if (reach <= kMaxReach && p.y >= footprintLow_ && p.y <= footprintHigh_) {
        bool out = true;
        for (int i = 0; i < cameraCount_ && out; ++i)
            out = p.x < footprintMin_[i].x || p.x > footprintMax_[i].x || p.z < footprintMin_[i].y ||
                  p.z > footprintMax_[i].y;
        if (out) return -1;
    }
    // The mesh's box lies within `reach` of p on every axis: a plane that p is further outside
    // of than that, measured along the plane's normal, leaves the whole box out, and p further
    // inside every plane than that puts the box's centre in view. The slack keeps rounding on
    // the side of testing the box itself.
    const float slack = reach * 1.01f + 1e-3f + 1e-6f * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
    bool unsure = false;
    for (int i = 0; i < cameraCount_; ++i) {
        bool out = false, in = true;
        for (const Vector4& n : frustums_[i].planes) {
            const float d = n.x * p.x + n.y * p.y + n.z * p.z + n.w;
            const float margin = slack * (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z));
            if (d + margin < 0.f) {
                out = true;
                break;
            }
            in = in && d - margin > 0.f;
        }
        if (!out && in) return 1;
        unsure = unsure || !out;
    }
    return unsure ? 0 : -1;
}

void RenderWorld::FindFootprints(bool finite) {
    // Where on the floor a gridded renderer at the heights in use can be in view, per camera.
    // The view and the heights mostly stay as they were, and so then does the answer.
    int lowBin = 0, highBin = kHeightBins - 1;
    while (lowBin < kHeightBins && heightBins_[static_cast<std::size_t>(lowBin)] == 0)
        ++lowBin;
    while (highBin >= 0 && heightBins_[static_cast<std::size_t>(highBin)] == 0)
        --highBin;
    if (!finite || lowBin > highBin) {
        for (int i = 0; i < cameraCount_; ++i)
            footprintFound_[i] = false;
        footprintLow_ = 1.f;
        footprintHigh_ = 0.f;
        footprintCameras_ = -1; // nothing to reuse next time
        return;
    }
    if (footprintCameras_ == cameraCount_ && footprintLowBin_ == lowBin && footprintHighBin_ == highBin &&
        std::equal(frustums_, frustums_ + cameraCount_, footprintFrustums_, SamePlanes))
        return;
    const float yLow = static_cast<float>(lowBin - kHeightBins / 2);
    const float yHigh = static_cast<float>(highBin - kHeightBins / 2 + 1);
    bool all = true;
    for (int i = 0; i < cameraCount_; ++i) {
        footprintFound_[i] =
            frustums_[i].CentreFootprint(kMaxReach, yLow, yHigh, footprintMin_[i], footprintMax_[i]);
        all = all && footprintFound_[i];
        footprintFrustums_[i] = frustums_[i];
    }
    footprintCameras_ = cameraCount_;
    footprintLowBin_ = lowBin;
    footprintHighBin_ = highBin;
    // The four compares of SureView need every camera's rectangle.
    footprintLow_ = all ? yLow : 1.f;
    footprintHigh_ = all ? yHigh : 0.f;
}

void RenderWorld::RebuildGrid() {
    // Over the live renderers that fit the grid, with a cell's margin all round; cells no
    // smaller than a renderer's reach, and no more than about four per renderer.
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    std::size_t fitting = 0;
    for (MeshRenderer* r : renderers_) {
        Unlink(*r);
        Vector3 p;
        float reach;
        Locate(r->transform(), r->nearParent_, kMaxReach, p, reach);
        if (!(reach <= kMaxReach) || !std::isfinite(p.x + p.y + p.z)) continue;
        if (fitting++ == 0) {
            x0 = x1 = p.x;
            z0 = z1 = p.z;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.z);
            z1 = std::max(z1, p.z);
        }
    }
    nx_ = nz_ = 0;
    cells_.clear();
    if (fitting > 0) {
        const double w = static_cast<double>(x1) - x0, h = static_cast<double>(z1) - z0;
        double cell = 2.0 * kMaxReach;
        const double cap = 4.0 * static_cast<double>(fitting) + 64.0;
        while ((w / cell + 3.0) * (h / cell + 3.0) > cap)
            cell *= 2.0;
        cellSize_ = static_cast<float>(cell);
        inverseCell_ = static_cast<float>(1.0 / cell);
        originX_ = static_cast<float>(x0 - cell);
        originZ_ = static_cast<float>(z0 - cell);
        nx_ = static_cast<int>(w / cell) + 3;
        nz_ = static_cast<int>(h / cell) + 3;
        cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_), nullptr);
    }
    for (MeshRenderer* r : renderers_)
        Place(*r);
}

// ---- The pass -------------------------------------------------------------------------------

void RenderWorld::Consider(MeshRenderer& r) {
    if (r.testedPass_ == pass_) return;
    r.testedPass_ = pass_;
    testing_.push_back(&r);
}

void RenderWorld::ConsiderAll() {
    for (MeshRenderer* r : renderers_)
        Consider(*r);
}

void RenderWorld::ConsiderCells(const Vector2& min, const Vector2& max) {
    if (nx_ == 0) return;
    auto column = [this](float v, float origin, int n) {
        const float f = (v - origin) * inverseCell_;
        if (!(f >= 0.f)) return 0;
        return f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f);
    };
    const float gx1 = originX_ + cellSize_ * static_cast<float>(nx_);
    const float gz1 = originZ_ + cellSize_ * static_cast<float>(nz_);
    if (max.x < originX_ || max.y < originZ_ || min.x >= gx1 || min.y >= gz1) return;
    const int cx0 = column(min.x, originX_, nx_), cx1 = column(max.x, originX_, nx_);
    const int cz0 = column(min.y, originZ_, nz_), cz1 = column(max.y, originZ_, nz_);
    for (int cz = cz0; cz <= cz1; ++cz)
        for (int cx = cx0; cx <= cx1; ++cx)
            for (MeshRenderer* r = cells_[static_cast<std::size_t>(cz * nx_ + cx)]; r; r = r->nextInCell_)
                Consider(*r);
}

void RenderWorld::VisibilityPass(Scene& scene) {
    ++pass_;
    testing_.clear();
    scene.FlushTransformChanges();
    PlaceChanged();
    // Renderers that fit the grid but lie off it are tested every pass: when they pile up the
    // grid is laid again over where things now are.
    if (outside_ > 64 + gridded_ / 8) RebuildGrid();

    cameraCount_ = 0;
    for (Camera* c : cameras_)
        if (cameraCount_ < kMaxCameras) frustums_[cameraCount_++] = Frustum::FromCamera(*c, *this);
    const Frustum* frustums = frustums_;
    const int cameraCount = cameraCount_;
    bool finite = true;
    for (int i = 0; i < cameraCount; ++i)
        finite = finite && frustums[i].IsFinite();
    FindFootprints(finite);

    for (MeshRenderer* r : visible_)
        if (r->worldIndex_ >= 0) Consider(*r);
    for (MeshRenderer* r : leaving_)
        if (r->worldIndex_ >= 0) Consider(*r); // switched off while seen, then on again
    for (MeshRenderer* r = loose_; r; r = r->nextInCell_)
        Consider(*r);
    if (!finite)
        ConsiderAll(); // the box test accepts everything then; so be it, as before
    else
        for (int i = 0; i < cameraCount; ++i)
            if (footprintFound_[i]) ConsiderCells(footprintMin_[i], footprintMax_[i]);
    tested_ = testing_.size();

    events_.clear();
    entering_.clear();
    for (MeshRenderer* r : testing_) {
        // A renderer that moved and is out of every view or well inside one for certain by
        // where the grid holds it needs no bounds (its own world placement is then not even
        // worked out); the box test decides the rest, as it would for every renderer.
        const bool stale = !r->boundsValid_ || r->boundsMesh_ != r->mesh;
        const int sure = stale && finite ? SureView(r->at_, r->reach_) : 0;
        bool inView = sure > 0;
        if (sure == 0) {
            if (stale) {
                r->WorldBounds(r->boundsCenter_, r->boundsExtents_);
                r->boundsMesh_ = r->mesh;
                r->boundsValid_ = true;
            }
            for (int i = 0; i < cameraCount && !inView; ++i)
                inView = frustums[i].Intersects(r->boundsCenter_, r->boundsExtents_);
        }
        if (inView != r->visible_) {
            r->visible_ = inView;
            events_.push_back({r, inView});
            if (inView) entering_.push_back(r);
        }
    }
    // In the order the renderers were switched on, as a walk over all of them would give.
    auto byOrder = [](const MeshRenderer* a, const MeshRenderer* b) { return a->order_ < b->order_; };
    std::sort(events_.begin(), events_.end(),
              [](const Event& a, const Event& b) { return a.renderer->order_ < b.renderer->order_; });
    for (MeshRenderer* r : leaving_) {
        if (r->worldIndex_ >= 0 || !r->visible_) continue; // live again: judged above
        r->visible_ = false;
        events_.push_back({r, false});
    }
    leaving_.clear();

    // The visible list: those still in view and those that came into view, by switch-on order
    // (a renderer switched off and on again since the last pass has a new place in it).
    visible_.erase(std::remove_if(visible_.begin(), visible_.end(),
                                  [this](MeshRenderer* r) {
                                      if (!r->visible_ || r->worldIndex_ < 0) return true;
                                      if (r->order_ <= orderAtLastPass_) return false;
                                      entering_.push_back(r);
                                      return true;
                                  }),
                   visible_.end());
    if (!entering_.empty()) {
        std::sort(entering_.begin(), entering_.end(), byOrder);
        // Merged from the back into the room reserved behind the kept ones: no buffer needed.
        std::size_t a = visible_.size(), b = entering_.size();
        visible_.resize(a + b);
        for (std::size_t w = a + b; b > 0;) {
            if (a > 0 && visible_[a - 1]->order_ > entering_[b - 1]->order_)
                visible_[--w] = visible_[--a];
            else
                visible_[--w] = entering_[--b];
        }
    }
    orderAtLastPass_ = nextOrder_;

    // Handlers may switch objects on and off; they only touch the lists, not this event copy.
    for (std::size_t i = 0; i < events_.size(); ++i)
        scene.DispatchVisibility(events_[i].renderer->gameObject(), events_[i].visible);
}

void RenderWorld::Add(TextMesh& t) {
    if (t.worldIndex_ >= 0) return;
    t.worldIndex_ = static_cast<int>(labels_.size());
    labels_.push_back(&t);
}

void RenderWorld::Remove(TextMesh& t) {
    if (t.worldIndex_ < 0) return;
    labels_.erase(labels_.begin() + t.worldIndex_);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->worldIndex_ = static_cast<int>(i);
    t.worldIndex_ = -1;
}

void RenderWorld::Add(ParticleSystem& p) {
    if (p.worldIndex_ >= 0) return;
    p.worldIndex_ = static_cast<int>(particleSystems_.size());
    particleSystems_.push_back(&p);
}

void RenderWorld::Remove(ParticleSystem& p) {
    if (p.worldIndex_ < 0) return;
    // Swap with the last: drawing order among particle systems does not matter.
    auto i = static_cast<std::size_t>(p.worldIndex_);
    particleSystems_[i] = particleSystems_.back();
    particleSystems_[i]->worldIndex_ = static_cast<int>(i);
    particleSystems_.pop_back();
    p.worldIndex_ = -1;
}

} // namespace engine
