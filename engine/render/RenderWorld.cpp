#include "engine/render/RenderWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <typeinfo>

namespace engine {

RenderWorld::RenderWorld() : heightBins_(kHeightBins, 0u) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // What the flush reads and writes of a group that stays in its cell fills its first line.
    static_assert(offsetof(RenderGroup, keepMax_) + sizeof(Vector2) <= 64);
#pragma GCC diagnostic pop
    Reserve(1024);
    particleSystems_.reserve(64);
}

RenderWorld::~RenderWorld() = default;

void RenderWorld::Reserve(std::size_t renderers) {
    for (std::vector<MeshRenderer*>* v : {&renderers_, &visible_, &entering_, &testing_, &leaving_})
        if (v->capacity() < renderers) v->reserve(renderers);
    // Every group that moved, and room for those given back and taken again meanwhile.
    if (placing_.capacity() < 2 * renderers) placing_.reserve(2 * renderers);
    if (events_.capacity() < 2 * renderers) events_.reserve(2 * renderers);
    // A group for every live renderer and every parked one kept in a group at most, so taking
    // one never allocates. Parking and switching on again leave their sum as it is.
    const std::size_t held = renderers_.size() + parkedMembers_;
    if (groupsMade_ < std::max(renderers, held)) {
        // Past the live ones' room, by half as many again: not a block for every new renderer.
        const std::size_t groups =
            held > renderers ? std::max(held, groupsMade_ + groupsMade_ / 2) : renderers;
        const std::size_t n = groups - groupsMade_;
        groupBlocks_.push_back({std::make_unique<RenderGroup[]>(n), n});
        RenderGroup* block = groupBlocks_.back().groups.get();
        for (std::size_t i = n; i-- > 0;) {
            block[i].world_ = this;
            block[i].nextInCell_ = freeGroups_;
            freeGroups_ = &block[i];
        }
        groupsMade_ = groups;
    }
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
    if (r.group_) {
        Unpark(r);
        return;
    }
    r.apart_ = false;
    Join(r);
}

void RenderWorld::Remove(MeshRenderer& r) {
    if (r.worldIndex_ < 0) return;
    const auto i = static_cast<std::size_t>(r.worldIndex_);
    renderers_[i] = renderers_.back();
    renderers_[i]->worldIndex_ = static_cast<int>(i);
    renderers_.pop_back();
    r.worldIndex_ = -1;
    // Parked in its group, which keeps its watches and its measured reach: a pooled thing
    // switched on again mostly takes up its place without joining anew.
    if (RenderGroup* g = r.group_) {
        r.parked_ = true;
        ++parkedMembers_;
        if (--g->liveMembers_ == 0) Park(*g);
    }
    // It stays on the visible list until the pass, which reports it gone (or judges it again
    // when it is live again by then).
    if (r.visible_) leaving_.push_back(&r);
}

void RenderWorld::Forget(MeshRenderer& r) {
    Remove(r);
    Leave(r);
    r.world_ = nullptr;
    auto drop = [&r](std::vector<MeshRenderer*>& v) {
        v.erase(std::remove(v.begin(), v.end(), &r), v.end());
    };
    drop(leaving_);
    drop(visible_);
    events_.erase(
        std::remove_if(events_.begin(), events_.end(), [&](const Event& e) { return e.renderer == &r; }),
        events_.end());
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

/// How far a part's mesh can reach from its parent's position, the parent at world scale `s`,
/// before the slack for where the parent lies. The part's world scale is this product; its
/// offset from the parent is the scaled local position turned, whose length no axis exceeds
/// and the sum of sizes bounds.
float PartReach(const Transform& part, const Vector3& s) {
    const float own = kUnitMeshReach * Largest(glm::abs(s * part.localScale()));
    const Vector3 o = glm::abs(s * part.localPosition());
    return own + (o.x + o.y + o.z) * 1.001f + 1e-4f;
}

/// The slack that covers the rounding of a part's position, relative to where its parent lies.
float PlaceSlack(const Vector3& p) {
    return 1e-5f * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
}

/// The floor of v as an int, for v well within the int range.
int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}
} // namespace

// ---- Groups -------------------------------------------------------------------------------

void RenderWorld::Note(RenderGroup& g) {
    if (g.dirty_) return;
    g.dirty_ = g.listed_ = true;
    placing_.push_back(&g);
}

RenderGroup& RenderWorld::GroupOn(Transform& anchor) {
    // The group is final: its type is told by a compare, not a search of the class tree.
    for (TransformWatcher* w = anchor.firstWatcher(); w; w = w->nextWatcher())
        if (typeid(*w) == typeid(RenderGroup))
            if (auto* g = static_cast<RenderGroup*>(w); g->world_ == this) return *g;
    RenderGroup& g = *freeGroups_; // as many as live renderers: one is free
    freeGroups_ = g.nextInCell_;
    g.nextInCell_ = nullptr;
    ++groupsInUse_;
    g.members_ = nullptr;
    g.partsKnown_ = false;
    g.parked_ = false;
    g.liveMembers_ = 0;
    anchor.AddWatcher(g);
    return g;
}

void RenderWorld::Release(RenderGroup& g) {
    Unlink(g);
    g.anchor()->RemoveWatcher(g);
    // Should it still be on the list of placements, that one is skipped.
    g.dirty_ = g.listed_ = g.parked_ = false;
    g.nextInCell_ = freeGroups_;
    freeGroups_ = &g;
    --groupsInUse_;
}

Transform& RenderWorld::HomeOf(MeshRenderer& r) const {
    Transform& own = r.transform();
    Transform* parent = own.parent();
    if (!parent) return own;
    Vector3 p, s;
    Quaternion q;
    parent->GetWorld(p, q, s);
    return PartReach(own, s) + PlaceSlack(p) <= kMaxReach ? *parent : own;
}

void RenderWorld::Join(MeshRenderer& r) {
    Transform& own = r.transform();
    Transform& home = r.apart_ ? own : HomeOf(r);
    RenderGroup& g = GroupOn(home);
    // Kept with its parent's group, it must hear of changes of its own transform, which the
    // group does not; on its own transform's, the group hears of everything.
    if (&home != &own) own.AddWatcher(r);
    r.group_ = &g;
    r.prevInGroup_ = nullptr;
    r.nextInGroup_ = g.members_;
    if (g.members_) g.members_->prevInGroup_ = &r;
    g.members_ = &r;
    g.partsKnown_ = false;
    r.boundsValid_ = false;
    r.parked_ = false;
    CountLive(g);
}

void RenderWorld::Unpark(MeshRenderer& r) {
    RenderGroup& g = *r.group_;
    // Where a renderer switched on afresh would be: held apart no longer, and by its parent's
    // group when it is close to its parent, which may have changed while it was parked.
    if (r.apart_ || &HomeOf(r) != g.anchor()) {
        Leave(r);
        r.apart_ = false;
        Join(r);
        return;
    }
    r.parked_ = false;
    --parkedMembers_;
    r.boundsValid_ = false;
    CountLive(g);
}

void RenderWorld::CountLive(RenderGroup& g) {
    ++g.liveMembers_;
    if (g.parked_)
        Wake(g);
    else
        Note(g);
}

void RenderWorld::Park(RenderGroup& g) {
    Unlink(g);
    g.parked_ = true;
    g.dirty_ = true; // the flush leaves it alone
    // Its anchor's moves, and its ancestors', cost nothing now. The parts' own watches stay
    // as they are: they hear only of their own transform's changes, which are rare while
    // parked (a shot's shadow set in place as it is fired), and find the group dirty.
    g.anchor()->SetWatcherQuiet(g, true);
}

void RenderWorld::Wake(RenderGroup& g) {
    g.parked_ = false;
    g.anchor()->SetWatcherQuiet(g, false);
    // Moved, turned or grown while parked, unheard: placed again, its parts measured again
    // when their versions say so.
    if (!g.listed_) g.dirty_ = false;
    Note(g);
}

template <class F> void RenderWorld::ForEachGroup(F&& f) const {
    for (const GroupBlock& b : groupBlocks_)
        for (std::size_t i = 0; i < b.count; ++i)
            if (b.groups[i].anchor()) f(b.groups[i]);
}

void RenderWorld::Leave(MeshRenderer& r) {
    RenderGroup* g = r.group_;
    if (!g) return;
    if (Transform* t = r.watchedTransform()) t->RemoveWatcher(r);
    if (r.prevInGroup_)
        r.prevInGroup_->nextInGroup_ = r.nextInGroup_;
    else
        g->members_ = r.nextInGroup_;
    if (r.nextInGroup_) r.nextInGroup_->prevInGroup_ = r.prevInGroup_;
    r.prevInGroup_ = r.nextInGroup_ = nullptr;
    r.group_ = nullptr;
    g->partsKnown_ = false;
    if (r.parked_) {
        r.parked_ = false;
        --parkedMembers_;
    } else {
        --g->liveMembers_;
    }
    if (!g->members_)
        Release(*g);
    else if (g->liveMembers_ == 0 && !g->parked_)
        Park(*g);
}

void RenderWorld::Regroup(MeshRenderer& r) {
    if (!r.group_ || &r.transform() == r.group_->anchor()) return; // held by its own transform
    const bool parked = r.parked_;
    Leave(r);
    if (!parked) Join(r); // a parked one joins afresh when it is switched on
}

void RenderWorld::PlaceChanged() {
    // The groups and their transforms lie all over the heap: each is fetched some places
    // ahead, so that placing mostly finds them in the cache. Placing may send renderers to
    // groups of their own, which join the list as it is walked.
    constexpr std::size_t kGroupAhead = 16, kAnchorAhead = 8, kMembersAhead = 6, kPartsAhead = 3;
    for (std::size_t i = 0; i < placing_.size(); ++i) {
        const std::size_t n = placing_.size();
        if (i + kGroupAhead < n) {
            const char* g = reinterpret_cast<const char*>(placing_[i + kGroupAhead]);
            __builtin_prefetch(g);
            __builtin_prefetch(g + 64);
        }
        if (i + kAnchorAhead < n)
            if (const Transform* t = placing_[i + kAnchorAhead]->anchor()) {
                // Down to its local values, which a recompute of its world cache reads.
                const char* a = reinterpret_cast<const char*>(t);
                __builtin_prefetch(a);
                __builtin_prefetch(a + 64);
                __builtin_prefetch(a + 128);
                __builtin_prefetch(a + 187);
            }
        // Mostly their parts are measured again, which reads the members and their own
        // transforms: fetched a few places ahead, once the group's own lines are in.
        if (i + kMembersAhead < n)
            for (const MeshRenderer* m = placing_[i + kMembersAhead]->members_; m; m = m->nextInGroup_)
                __builtin_prefetch(m), __builtin_prefetch(reinterpret_cast<const char*>(m) + 64);
        if (i + kPartsAhead < n)
            for (const MeshRenderer* m = placing_[i + kPartsAhead]->members_; m; m = m->nextInGroup_)
                if (const Transform* part = m->watchedTransform()) {
                    // The lines with its local position and its local scale.
                    __builtin_prefetch(part);
                    __builtin_prefetch(reinterpret_cast<const char*>(part) + 128);
                }
        RenderGroup& g = *placing_[i];
        if (!g.listed_) continue; // given back since
        g.listed_ = false;
        if (g.parked_) continue; // placed when it is woken
        g.dirty_ = false;
        Place(g);
    }
    placing_.clear();
}

// ---- The grid -------------------------------------------------------------------------------

int RenderWorld::ColumnOf(float v, float origin, int n) const {
    const float f = (v - origin) * inverseCell_;
    if (!(f >= 0.f && f < static_cast<float>(n))) return -1;
    return std::min(static_cast<int>(f), n - 1);
}

int RenderWorld::CellOf(float x, float z) const {
    const int cx = ColumnOf(x, originX_, nx_), cz = ColumnOf(z, originZ_, nz_);
    return cx < 0 || cz < 0 ? -1 : cz * nx_ + cx;
}

bool RenderWorld::ColumnSpan(int c, float origin, int n, float& lo, float& hi) const {
    // The edges as the cell size puts them, drawn in by a few roundings of the largest value
    // involved, then checked with the mapping itself: it never decreases along the axis, so
    // everything between two coordinates filed in column c is filed there too. A check that
    // fails only makes placing take the long way.
    const float edgeLo = origin + cellSize_ * static_cast<float>(c);
    const float edgeHi = origin + cellSize_ * static_cast<float>(c + 1);
    const float margin = (std::fabs(origin) + std::fabs(edgeLo) + std::fabs(edgeHi)) * 0x1p-20f;
    lo = edgeLo + margin;
    hi = edgeHi - margin;
    return lo <= hi && ColumnOf(lo, origin, n) == c && ColumnOf(hi, origin, n) == c;
}

void RenderWorld::FindKeep(RenderGroup& g) {
    g.keepMin_ = Vector2(1.f);
    g.keepMax_ = Vector2(0.f); // empty: every placement takes the long way
    if (g.slot_ < 0) return;
    const int cell = g.slot_ >> kBinBits;
    Vector2 lo, hi;
    if (!ColumnSpan(cell % nx_, originX_, nx_, lo.x, hi.x) ||
        !ColumnSpan(cell / nx_, originZ_, nz_, lo.y, hi.y))
        return;
    // The slack grows with the distance from the origin, the same way on every axis: at the
    // rectangle's corner furthest out it is largest, so a reach that fits there fits throughout.
    const Vector3 furthest(std::max(std::fabs(lo.x), std::fabs(hi.x)), std::fabs(g.at_.y),
                           std::max(std::fabs(lo.y), std::fabs(hi.y)));
    if (!(g.baseReach_ + PlaceSlack(furthest) <= kMaxReach)) return;
    g.keepMin_ = lo;
    g.keepMax_ = hi;
}

void RenderWorld::Link(RenderGroup& g, int slot) {
    RenderGroup*& head = slot == kLoose ? loose_ : cells_[static_cast<std::size_t>(slot >> kBinBits)];
    g.prevInCell_ = nullptr;
    g.nextInCell_ = head;
    if (head) head->prevInCell_ = &g;
    head = &g;
    g.slot_ = slot;
    if (slot == kLoose) {
        ++looseCount_;
    } else {
        const auto bin = static_cast<std::size_t>(slot & (kHeightBins - 1));
        if (heightBins_[bin]++ == 0) binsInUse_[bin / 64] |= std::uint64_t{1} << bin % 64;
        ++gridded_;
    }
}

void RenderWorld::Unlink(RenderGroup& g) {
    if (g.offGrid_) {
        --outside_;
        g.offGrid_ = false;
    }
    if (g.slot_ == kUnplaced) return;
    RenderGroup*& head = g.slot_ == kLoose ? loose_ : cells_[static_cast<std::size_t>(g.slot_ >> kBinBits)];
    if (g.prevInCell_)
        g.prevInCell_->nextInCell_ = g.nextInCell_;
    else
        head = g.nextInCell_;
    if (g.nextInCell_) g.nextInCell_->prevInCell_ = g.prevInCell_;
    g.prevInCell_ = g.nextInCell_ = nullptr;
    if (g.slot_ == kLoose) {
        --looseCount_;
    } else {
        const auto bin = static_cast<std::size_t>(g.slot_ & (kHeightBins - 1));
        if (--heightBins_[bin] == 0) binsInUse_[bin / 64] &= ~(std::uint64_t{1} << bin % 64);
        --gridded_;
    }
    g.slot_ = kUnplaced;
    g.keepMin_ = Vector2(1.f);
    g.keepMax_ = Vector2(0.f);
}

float RenderWorld::Reach(const RenderGroup& g) {
    return g.baseReach_ + PlaceSlack(g.at_);
}

int RenderWorld::SlotFor(const RenderGroup& g, bool& offGrid) const {
    const Vector3& p = g.at_;
    const float reach = Reach(g);
    constexpr float kHalfBins = static_cast<float>(kHeightBins / 2);
    int bin = -1;
    if (reach <= kMaxReach && p.y >= -kHalfBins && p.y < kHalfBins && std::isfinite(p.x + p.y + p.z))
        bin = FloorToInt(p.y) + kHeightBins / 2;
    const int cell = bin >= 0 ? CellOf(p.x, p.z) : -1;
    offGrid = bin >= 0 && cell < 0;
    return cell >= 0 ? cell << kBinBits | bin : kLoose;
}

void RenderWorld::LinkByPlace(RenderGroup& g) {
    // Reached when a group may have left the rectangle it keeps its cell in (RenderGroup::Keeps),
    // or its parts changed: it is filed again, and the rectangle found for where it is now.
    bool offGrid = false;
    const int slot = SlotFor(g, offGrid);
    if (slot != g.slot_ || (slot < 0 && g.offGrid_ != offGrid)) Relink(g, slot, offGrid);
    FindKeep(g);
}

std::size_t RenderWorld::MisfiledGroups() const {
    std::size_t misfiled = 0;
    ForEachGroup([&](const RenderGroup& g) {
        // Parked, it is nowhere the pass looks, and the flush leaves it alone.
        if (g.parked_) {
            misfiled += g.slot_ != kUnplaced || g.offGrid_ || !g.dirty_ || g.liveMembers_ != 0;
            return;
        }
        if (g.dirty_) return; // only once placed
        bool offGrid = false;
        const int slot = SlotFor(g, offGrid);
        // Where its anchor is, and its reach as its parts would measure now, with the same
        // arithmetic.
        Vector3 p, s;
        Quaternion q;
        g.anchor()->GetWorld(p, q, s);
        const bool moved = std::memcmp(&p, &g.at_, sizeof p) != 0;
        float reach = 0.f;
        for (const MeshRenderer* m = g.members_; m; m = m->nextInGroup_) {
            const Transform* part = m->watchedTransform();
            reach = std::max(reach, part ? PartReach(*part, s) : kUnitMeshReach * Largest(glm::abs(s)));
        }
        // Measured, it is the same to the bit; a member gone since only leaves it larger.
        const bool reachWrong =
            g.partsKnown_ ? std::bit_cast<std::uint32_t>(reach) != std::bit_cast<std::uint32_t>(g.baseReach_)
                          : !(reach <= g.baseReach_);
        misfiled += slot != g.slot_ || offGrid != g.offGrid_ || reachWrong || moved;
    });
    return misfiled;
}

void RenderWorld::Relink(RenderGroup& g, int slot, bool offGrid) {
    Unlink(g);
    Link(g, slot);
    if (offGrid) {
        ++outside_;
        g.offGrid_ = true;
    }
}

bool RenderWorld::Place(RenderGroup& g) {
    // Placed with room for any mesh kind at its largest scale, so changing the mesh kind never
    // takes a renderer out of the cells it is found in. Bounds wait for the pass, which needs
    // them only for the renderers near the view.
    Transform& anchor = *g.anchor();
    Vector3 p, s;
    Quaternion q;
    anchor.GetWorld(p, q, s);
    // The parts' reach stands while the anchor's scale and its children's local placements do
    // (a bullet's shadow and rim, a shape's mesh: every frame), however it turns.
    const std::uint32_t parts = anchor.partsVersion();
    if (!g.partsKnown_ || parts != g.partsSeen_) {
        const std::uint32_t reach = anchor.reachVersion();
        if (!g.partsKnown_ || reach != g.reachSeen_) {
            if (!MeasureParts(g, p, s)) return false;
            g.reachSeen_ = reach;
        }
        g.partsSeen_ = parts;
        g.partsKnown_ = true;
    }
    ++g.moves_;
    g.at_ = p;
    LinkByPlace(g);
    return true;
}

void RenderGroup::Refile() {
    world_->LinkByPlace(*this);
}

void RenderGroup::Defer() {
    world_->Note(*this);
}

bool RenderWorld::MeasureParts(RenderGroup& g, const Vector3& p, const Vector3& s) {
    float reach = 0.f;
    const float slack = PlaceSlack(p);
    for (MeshRenderer* m = g.members_; m;) {
        MeshRenderer* next = m->nextInGroup_;
        // Only members on the anchor's children watch their own transform.
        if (const Transform* part = m->watchedTransform(); !part) {
            reach = std::max(reach, kUnitMeshReach * Largest(glm::abs(s)));
        } else if (const float r = PartReach(*part, s); r + slack <= kMaxReach) {
            reach = std::max(reach, r);
        } else {
            // Too far out to be held by the parent's position (a bullet's ball in its plain
            // container): held by its own from now on, until it is switched on again; parked,
            // it joins afresh then.
            const bool last = g.members_ == m && !next;
            const bool parked = m->parked_;
            m->apart_ = true;
            Leave(*m);
            if (!parked) Join(*m);
            if (last) return false;
        }
        m = next;
    }
    g.baseReach_ = reach;
    // Parked when the live ones all went their own way: placed when one is back.
    return !g.parked_;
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
    int lowBin = kHeightBins, highBin = -1;
    for (int w = 0; w < kBinWords; ++w)
        if (const std::uint64_t bits = binsInUse_[w]) {
            lowBin = w * 64 + std::countr_zero(bits);
            break;
        }
    for (int w = kBinWords; w-- > 0;)
        if (const std::uint64_t bits = binsInUse_[w]) {
            highBin = w * 64 + 63 - std::countl_zero(bits);
            break;
        }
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
    // Over the groups that fit the grid, with a cell's margin all round; cells no smaller than
    // a group's reach, and no more than about four per group. Every group was placed just now,
    // so where each lies is known.
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    std::size_t fitting = 0;
    ForEachGroup([&](RenderGroup& g) {
        if (g.parked_) return;
        Unlink(g);
        const Vector3& p = g.at_;
        if (!(Reach(g) <= kMaxReach) || !std::isfinite(p.x + p.y + p.z)) return;
        if (fitting++ == 0) {
            x0 = x1 = p.x;
            z0 = z1 = p.z;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            z0 = std::min(z0, p.z);
            z1 = std::max(z1, p.z);
        }
    });
    nx_ = nz_ = 0;
    cells_.clear();
    if (fitting > 0) {
        const double w = static_cast<double>(x1) - x0, h = static_cast<double>(z1) - z0;
        double cell = 2.0 * kMaxReach;
        const double cap =
            std::min(4.0 * static_cast<double>(fitting) + 64.0, static_cast<double>(kMaxCells));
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
    ForEachGroup([this](RenderGroup& g) {
        if (!g.parked_) LinkByPlace(g);
    });
}

// ---- The pass -------------------------------------------------------------------------------

void RenderWorld::Consider(MeshRenderer& r) {
    if (r.testedPass_ == pass_) return;
    r.testedPass_ = pass_;
    testing_.push_back(&r);
}

void RenderWorld::Consider(const RenderGroup& g) {
    for (MeshRenderer* m = g.members_; m; m = m->nextInGroup_)
        if (!m->parked_) Consider(*m);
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
            for (const RenderGroup* g = cells_[static_cast<std::size_t>(cz * nx_ + cx)]; g;
                 g = g->nextInCell_)
                Consider(*g);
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
    for (const RenderGroup* g = loose_; g; g = g->nextInCell_)
        Consider(*g);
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
        // where the grid holds its group needs no bounds (its own world placement is then not
        // even worked out); the box test decides the rest, as it would for every renderer.
        RenderGroup& g = *r->group_;
        // Its bounds are stale when it moved itself (it was told), or its group was placed.
        const bool stale = !r->boundsValid_ || r->boundsMoves_ != g.moves_ || r->boundsMesh_ != r->mesh;
        const int sure = stale && finite ? SureView(g.at_, Reach(g)) : 0;
        bool inView = sure > 0;
        if (sure == 0) {
            if (stale) {
                // WorldBounds(), with the transform known without asking the object: a member
                // that watches none is on the group's own.
                const Transform& own = r->watchedTransform() ? *r->watchedTransform() : *g.anchor();
                Vector3 p, s;
                Quaternion q;
                own.GetWorld(p, q, s);
                r->BoundsAt(p, q, s, r->boundsCenter_, r->boundsExtents_);
                r->boundsMesh_ = r->mesh;
                r->boundsMoves_ = g.moves_;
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
