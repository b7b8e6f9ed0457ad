#pragma once
// The renderers on one transform and on its children close to it, held in the visibility
// grid as one entry by that transform's position, under a reach covering all of them. A
// bullet's ball, shadow and rim, or a shape's spinning mesh, then cost one look at where the
// bullet or the shape is when it moves: the parts' own world placements are only worked out
// for the renderers the pass must test exactly.

#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class MeshRenderer;
class RenderWorld;

// Two cache lines each. The first holds what the flush touches every frame, packed in behind
// the watch's own fields: a group that stays within its cell reads and writes nothing else.
// The second holds what only a change of cell, of the parts or the pass reads.
class alignas(64) RenderGroup final : public TransformWatcher {
public:
    RenderGroup() : TransformWatcher(PlacesGroup{}) {}
    RenderGroup(const RenderGroup&) = delete;

    /// The transform the group is placed by (and watches), or nullptr out of use.
    Transform* anchor() const { return watchedTransform(); }

    /// What the scene's flush calls when `anchor`, the group's own, or an ancestor changed.
    /// Mostly the group stays in its cell, which its first line alone tells; only when its
    /// members must be looked at again (which may send some to groups of their own, changing
    /// who watches what) does it wait for the flush to end.
    void AnchorMayHaveMoved(const Transform& anchor) {
        if (dirty_) return;
        if (partsKnown_) {
            Vector3 p;
            const std::uint32_t parts = anchor.partsVersion(p);
            // A turn leaves the reach as it was measured (a tank turning, a bullet aimed).
            if (parts == partsSeen_ || anchor.reachVersion() == reachSeen_) {
                partsSeen_ = parts;
                ++moves_;
                const bool kept = Keeps(p);
                at_ = p;
                if (!kept) Refile();
                return;
            }
        }
        Defer();
    }

protected:
    void WorldPlacementMayHaveChanged() override { AnchorMayHaveMoved(*anchor()); }

private:
    friend class RenderWorld;
    friend class MeshRenderer;
    /// Files it again where it is now (it left the rectangle it keeps its cell in).
    void Refile();
    /// Puts it on the render world's list of placements to refresh at the pass.
    void Defer();
    /// Whether the group, placed again at `p` with its parts as they were, stays where the grid
    /// holds it (same cell, same height band, reach still within a cell's): nothing else to do.
    bool Keeps(const Vector3& p) const {
        return p.y == at_.y && p.x >= keepMin_.x && p.x <= keepMax_.x && p.z >= keepMin_.y &&
               p.z <= keepMax_.y;
    }

    bool dirty_ = false;          // listed_ or parked_: the flush leaves it alone
    bool partsKnown_ = false;     // baseReach_ holds (membership unchanged)
    std::uint32_t moves_ = 0;     // bumped at each placement: the members' bounds are stale
    std::uint32_t partsSeen_ = 0; // the anchor's partsVersion() that baseReach_ holds at
    // Where the grid holds it: every member's box, for any mesh kind, lies within baseReach_
    // of `at_` on every axis, with a slack for rounding relative to where it lies (Reach()).
    Vector3 at_{0.f};
    // The x-z rectangle within which, at the height of `at_`, placing it again would file it in
    // the same cell and band with a reach that still fits (empty off the grid). Worked out with
    // the very arithmetic that files it, so keeping it there is never a different answer.
    Vector2 keepMin_{1.f}, keepMax_{0.f};

    RenderWorld* world_ = nullptr;
    // Where in the grid: RenderWorld::kUnplaced, kLoose (the short list), or a cell and a
    // height band as cell << kBinBits | band, in one int so placing compares one value.
    int slot_ = -1;
    float baseReach_ = 0.f;
    bool offGrid_ = false;        // would fit the grid but lies off it (counted)
    std::uint32_t reachSeen_ = 0; // the anchor's reachVersion() that baseReach_ was measured at
    bool listed_ = false;         // on the render world's list of placements to refresh
    // No member is live (a pooled thing put away): out of the grid and quiet, but its members,
    // watches and measured reach are kept for when it comes back.
    bool parked_ = false;
    std::uint32_t liveMembers_ = 0;
    MeshRenderer* members_ = nullptr; // linked through MeshRenderer::nextInGroup_, parked ones too
    RenderGroup* prevInCell_ = nullptr;
    RenderGroup* nextInCell_ = nullptr; // also the link of the free list, out of use
};

/// Tells `w` that `watched`, its transform, or an ancestor changed (the scene's flush): a group
/// straight (a quiet one, parked, is dirty and does nothing), any other watcher that is not
/// quiet through its virtual call.
inline void TellWatcher(TransformWatcher& w, const Transform& watched) {
    if (w.placesGroup_)
        static_cast<RenderGroup&>(w).AnchorMayHaveMoved(watched);
    else if (!w.quiet_)
        w.WorldPlacementMayHaveChanged();
}

} // namespace engine

static_assert(sizeof(engine::RenderGroup) == 128, "a group is meant to fill two cache lines");
