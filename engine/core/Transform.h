#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with cached world
// values. World position = parent position + parent rotation * (parent scale * local position).
//
// Setting a local value only marks this transform; nothing below it is touched. A read brings
// the cache up to date by checking the chain of ancestors (each remembers which version of its
// parent's world it was computed from), so a change costs the same however large the subtree,
// and a read costs a few compares per level of depth. Watchers of world placement (renderers'
// bounds) hear of changes through the scene's once-a-frame flush (see TransformWatcher.h).

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class alignas(64) Transform : public Component {
    POLY_COMPONENT(Transform)
public:
    Transform() = default;
    /// Copies the local placement only; the hierarchy is rebuilt by the instantiating scene.
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// World scale (product of the local scales up the hierarchy).
    Vector3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    /// World position, rotation and scale at once, for callers that need all three.
    void GetWorld(Vector3& position, Quaternion& rotation, Vector3& scale) const {
        UpdateWorld();
        position = worldPosition_;
        rotation = worldRotation_;
        scale = worldScale_;
    }

    Vector3 forward() const { return rotation() * Vec::forward; }
    Vector3 right() const { return rotation() * Vec::right; }
    Vector3 up() const { return rotation() * Vec::up; }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    /// The delta of a move in own axes turned into world axes, kept by a caller that moves by
    /// the same delta frame after frame (a bullet in flight) for TranslateKept.
    struct KeptStep {
        Vector3 delta{0.f};
        Vector3 turned{0.f};
        std::uint32_t turn = 0;
        const Transform* of = nullptr;
    };
    /// Translate(delta, Space::Self), with the same bits, turning the delta only when its bits,
    /// this transform's world rotation or scale, or the transform moved by `kept` changed since
    /// `kept` was made.
    void TranslateKept(const Vector3& delta, KeptStep& kept);
    /// Rotates by `degrees` about `axis`, given in local axes (Self) or world axes (World).
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    /// Rotates by `step` in local axes: Rotate(axis, degrees) with the step that AngleAxis makes
    /// of them, for callers that turn by the same step frame after frame and keep it.
    void RotateBy(const Quaternion& step);
    /// Translate(delta, Space::Self), then part.RotateBy(step), with the same results: the turn is
    /// worked out first, so that its square root and division overlap the move (a drifter and
    /// its spinning mesh, every frame).
    void TranslateAndTurn(const Vector3& delta, Transform& part, const Quaternion& step);
    /// movers[i]->TranslateAndTurn(deltas[i], *parts[i], steps[i]) for i = 0..3 in turn, with
    /// the same results: the four turns are worked out together, so their square roots and
    /// divisions wait at once (a pass over thousands of drifters). The four parts are distinct.
    static void TranslateAndTurnFour(Transform* const (&movers)[4], const Vector3 (&deltas)[4],
                                     Transform* const (&parts)[4], const Quaternion (&steps)[4]);
    /// Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec::up);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
    /// Finds a descendant by a path of child names ("Mesh/Bodies/Tiger"); inactive children
    /// included. Nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    /// Changes whenever this transform's world placement has been recomputed since it may have
    /// changed (its own local values, an ancestor's, or its parent).
    std::uint32_t version() const {
        UpdateWorld();
        return worldVersion_;
    }

    /// Changes whenever this transform's world rotation or scale, or a child's local position
    /// or scale, or which children it has, may have changed: what places its children by its
    /// own position (a group of renderers) holds while this stays the same.
    std::uint32_t partsVersion() const {
        UpdateWorld();
        if (!(partsVersion_ & 1u)) partsVersion_ |= 1u;
        return partsVersion_;
    }

    /// Changes whenever this transform's world scale, or a child's local position or scale, or
    /// which children it has, may have changed; a turn or a move leaves it. How far parts placed
    /// by this transform can reach from it holds while this stays the same.
    std::uint32_t reachVersion() const {
        UpdateWorld();
        // A child's placement moves it only from an odd partsVersion_ (see ChildPlaced).
        partsVersion_ |= 1u;
        return reachVersion_;
    }

    /// partsVersion(), and the world position from the same look at the cache (what places
    /// parts by this transform reads both, every time it moves).
    std::uint32_t partsVersion(Vector3& position) const {
        const std::uint32_t v = partsVersion();
        position = worldPosition_;
        return v;
    }

    /// Starts telling `watcher` about changes of this transform's world placement.
    void AddWatcher(TransformWatcher& watcher);
    /// Stops telling `watcher`; does nothing when it watches another transform or none.
    void RemoveWatcher(TransformWatcher& watcher);
    /// Keeps `watcher` (of this transform) on the list but, while `quiet`, out of the counts
    /// that make a change reach it, and tells it nothing: a parked thing's renderers keep their
    /// place without a cost per move and without leaving and joining again each time.
    void SetWatcherQuiet(TransformWatcher& watcher, bool quiet);
    /// The watchers of this transform itself, most recently added first (TransformWatcher::nextWatcher).
    TransformWatcher* firstWatcher() const { return watchers_; }

    /// Asks the cache for what a move or a turn of this transform reads and writes (its first
    /// two lines), for a pass that knows which transforms it will move next.
    void PrefetchForMove() const {
        const char* p = reinterpret_cast<const char*>(this);
        __builtin_prefetch(p, 1);
        __builtin_prefetch(p + 64, 1);
    }

    /// Whether this is a RectTransform; cheaper than a cast for passes over whole trees.
    bool isRect() const { return isRect_; }

protected:
    /// For RectTransform's constructors.
    void MarkRect() { isRect_ = true; }
    /// Marks the local placement changed: the world cache (and the caches below, through their
    /// version checks) is recomputed at the next read, and watchers hear of it at the flush.
    void Invalidate() {
        localDirty_ = true;
        offsetKept_ = false;
        QueueIfWatched();
    }
    /// Puts the change on the scene's list when a watcher below must hear of it.
    void QueueIfWatched() {
        // Only a subtree with watchers needs the flush, and the scene walks it once, later; from
        // a parent already on the list the walk reaches this one too.
        if (!changeQueued_ && watched_ && !(parent_ && parent_->changeQueued_)) QueueChange();
    }
    /// Called after the local position was set directly or through the world position; only on
    /// rectangles (MarkRect), the one kind that keeps something in step with it, so moving a
    /// plain transform costs no virtual call.
    virtual void LocalPositionChanged() {}
    /// Called after a re-parent; `worldPositionStays` tells whether the local placement was
    /// recomputed to keep the world placement (UI rectangles keep their anchored position when not).
    virtual void ParentChanged(bool /*worldPositionStays*/) { LocalPositionChanged(); }

private:
    friend class Scene;
    friend class GameObject;
    /// Brings the world cache up to date. The common case, nothing changed on the way to the
    /// root, is a walk of compares.
    void UpdateWorld() const {
        const Transform* t = this;
        while (!t->localDirty_) {
            const Transform* p = t->parent_;
            if (!p) return;
            if (t->parentVersionSeen_ != p->worldVersion_) break;
            t = p;
        }
        Recompute();
    }
    void Recompute() const;
    /// The world cache from the local values and the parent's world cache, which is current.
    void Compose() const;
    /// Puts this transform on its scene's list of changed transforms.
    void QueueChange();
    /// Translate's work, inline for the moves in this file.
    void MoveBy(const Vector3& delta, Space relativeTo);
    /// InverseTransformPoint, inline for the setters that end in it: a plain container's is a
    /// subtraction, and the general form (rarer) is a call.
    Vector3 LocalPointOf(const Vector3& world) const {
        UpdateWorld();
        if (worldIsOffset_) return world - worldPosition_;
        return Unturned(world - worldPosition_);
    }
    /// The offset from the world position taken back through the world rotation and scale.
    Vector3 Unturned(const Vector3& offset) const;
    /// Where every position setter ends: the new local position, marked, and a rectangle told.
    void PlaceLocally(const Vector3& local) {
        localPosition_ = local;
        if (parent_) parent_->ChildPlaced();
        if (isRect_) {
            Invalidate();
            LocalPositionChanged();
            return;
        }
        // A root, or a child of a plain container, whose cache is current: the recompute a
        // later read would make is one addition (rotation and scale stand), so it is made now,
        // while the values are at hand, instead of costing a walk and a call at that read. The
        // parent's cache need not be current: a read still checks it, as it would anyway.
        if (!localDirty_) {
            if (!parent_) {
                worldPosition_ = local;
                ++worldVersion_;
                QueueIfWatched();
                return;
            }
            if (parent_->worldIsOffset_ && parentVersionSeen_ == parent_->worldVersion_) {
                worldPosition_ = parent_->worldPosition_ + local;
                offsetKept_ = false;
                ++worldVersion_;
                QueueIfWatched();
                return;
            }
        }
        Invalidate();
    }
    /// A child's local position or scale was set, or a child came or went: partsVersion() and
    /// reachVersion() must change before either is read again.
    void ChildPlaced() {
        if (partsVersion_ & 1u) {
            ++partsVersion_;
            ++reachVersion_;
        }
    }
    /// Adds `delta` to the watcher counts of this transform and its ancestors, keeping each
    /// parent's list of watched children (watchers of own changes only are not counted here,
    /// but in ownWatchers_, and never make the walk visit this transform).
    void CountWatchers(int delta);
    /// Counts `w` in (delta 1) or out (-1): in ownWatchers_ or, through CountWatchers, up the tree.
    void CountWatcher(const TransformWatcher& w, int delta);
    /// Puts this transform on (takes it off) its parent's list of watched children.
    void LinkWatched();
    void UnlinkWatched();
    /// Calls the watchers of this subtree (skipping subtrees nothing watches), each watched
    /// child fetched while the one before it is handled.
    void NotifyWatchers();
    /// NotifyWatchers() of each watched child, for a caller that told this one's own watchers.
    void NotifyWatchedChildren();
    /// Asks the cache for the lines the flush and a recompute read (all but the children).
    void Prefetch() const {
        const char* p = reinterpret_cast<const char*>(this);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
        __builtin_prefetch(p + 128);
    }

    // Laid out by cache line (a transform starts on one). The first holds, after Component's
    // fields, the local values a move or a turn writes; the second all that a read checks and
    // returns, so the passes that only read placements (physics, render) touch one line per
    // transform; the third what a recompute and the flush's walk read.
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localPosition_{0.f};
    mutable bool offsetKept_ = false; // offsetInParent_ holds for the local values as they are
    bool isRect_ = false;             // a RectTransform (the UI passes ask on every node)

    alignas(64) Transform* parent_ = nullptr;
    mutable std::uint32_t worldVersion_ = 0;      // bumped at each recompute of the world cache
    mutable std::uint32_t parentVersionSeen_ = 0; // the parent's worldVersion_ the cache is from
    // What partsVersion() returns: moved by 2 when the world rotation or scale changes, and by
    // 1 on a child's placement when it is odd, which a read makes it. Children move often and
    // their parent's parts are seldom asked for: a placement writes here only once per read.
    mutable std::uint32_t partsVersion_ = 0;
    mutable bool localDirty_ = true; // local values or parent changed since the cache
    // The world cache is a pure offset: rotation exactly identity, scale exactly one. Containers
    // that only group objects are like this, and reading through them needs no rotation.
    mutable bool worldIsOffset_ = true;
    bool changeQueued_ = false; // on the scene's list of changed transforms
    bool watched_ = false;      // watchersBelow_ or ownWatchers_ above zero
    mutable Vector3 worldPosition_{0.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1.f};

    Vector3 localScale_{1.f};
    // The local position turned and scaled into the parent's world frame. A part of something
    // that only moves (a bullet's meshes, a tank's while it drives straight) keeps it, and its
    // recompute is then one addition.
    mutable Vector3 offsetInParent_{0.f};
    mutable std::uint32_t turnVersion_ = 0;    // bumped when the world rotation or scale changes
    mutable std::uint32_t parentTurnSeen_ = 0; // the parent's turnVersion_ offsetInParent_ is from
    std::uint32_t watchersBelow_ = 0;          // watchers here and in the whole subtree
    std::uint16_t ownWatchers_ = 0;            // watchers here that hear only of changes made here
    TransformWatcher* watchers_ = nullptr;     // watchers of this transform (a list)
    // The children with watchers below them, linked through the children themselves: the flush
    // walks these and never touches a child that nothing watches (a tank's spare parts).
    Transform* watchedChildren_ = nullptr;
    Transform* nextWatched_ = nullptr;

    Transform* previousWatched_ = nullptr;
    std::vector<Transform*> children_;
    // What reachVersion() returns: moved when the world scale changes, and with partsVersion_ on
    // a child's placement. Read only when partsVersion() has moved, so it lies out of the way.
    mutable std::uint32_t reachVersion_ = 0;
};

} // namespace engine

// Hierarchy templates of GameObject and Component, which need Transform complete.
namespace engine {

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
