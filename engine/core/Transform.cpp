#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/QuatBatch.h"
#include "engine/render/RenderGroup.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Whether turning `v` by an identity rotation gives back exactly `v`. The turn adds products
// of zeros to each component: that leaves a normal number or a positive zero as it is, but may
// turn a negative zero positive, and an infinity or a NaN makes NaNs (subnormals are left out
// too, whatever the rounding mode).
bool KeptByIdentityTurn(const Vector3& v) {
    auto kept = [](float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        const auto exponent = bits & 0x7f800000u;
        return bits == 0 || (exponent != 0 && exponent != 0x7f800000u);
    };
    return kept(v.x) && kept(v.y) && kept(v.z);
}
} // namespace

Transform::Transform(const Transform& other)
    : Component(other), localRotation_(other.localRotation_), localPosition_(other.localPosition_),
      isRect_(other.isRect_), localScale_(other.localScale_) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // What a read checks and returns fills the second line, and a move writes only the first.
    static_assert(offsetof(Transform, parent_) == 64 &&
                  offsetof(Transform, worldScale_) + sizeof(Vector3) <= 128);
    static_assert(offsetof(Transform, isRect_) < 64);
#pragma GCC diagnostic pop
}

void Transform::QueueChange() {
    changeQueued_ = true;
    // A hierarchy lies in one scene. The parent's object is found in the cache when many
    // siblings move (a thousand shapes in their container), where each one's own is not.
    const Transform& asked = parent_ ? *parent_ : *this;
    asked.gameObject().scene().changedTransforms_.push_back(this);
}

void Transform::Recompute() const {
    if (parent_) {
        parent_->UpdateWorld();
        if (!localDirty_ && parentVersionSeen_ == parent_->worldVersion_) return;
    } else if (!localDirty_) {
        return;
    }
    Compose();
}

void Transform::Compose() const {
    const Quaternion rotationBefore = worldRotation_;
    const Vector3 scaleBefore = worldScale_;
    if (parent_) {
        if (parent_->worldIsOffset_) {
            // The general form below with an identity rotation and unit scale, without the work.
            worldRotation_ = localRotation_;
            worldScale_ = localScale_;
            worldPosition_ = parent_->worldPosition_ + localPosition_;
            offsetKept_ = false;
        } else if (offsetKept_ && parentTurnSeen_ == parent_->turnVersion_) {
            // Nothing here changed and the parent only moved: the products below would come out
            // the same bits as last time, so only the sum is new. Rotation and scale stand.
            worldPosition_ = parent_->worldPosition_ + offsetInParent_;
            parentVersionSeen_ = parent_->worldVersion_;
            ++worldVersion_;
            return;
        } else {
            worldRotation_ = parent_->worldRotation_ * localRotation_;
            worldScale_ = parent_->worldScale_ * localScale_;
            offsetInParent_ = parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
            worldPosition_ = parent_->worldPosition_ + offsetInParent_;
            parentTurnSeen_ = parent_->turnVersion_;
            offsetKept_ = true;
        }
        parentVersionSeen_ = parent_->worldVersion_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    // Compared bit for bit: a child may reuse its offset only when the products it was made of
    // would come out exactly the same.
    const bool rescaled = std::memcmp(&scaleBefore, &worldScale_, sizeof scaleBefore) != 0;
    if (rescaled || std::memcmp(&rotationBefore, &worldRotation_, sizeof rotationBefore) != 0) {
        ++turnVersion_;
        partsVersion_ += 2;
        if (rescaled) ++reachVersion_; // its line is touched only then
    }
    worldIsOffset_ = worldRotation_ == Quaternion(1, 0, 0, 0) && worldScale_ == Vector3(1.f);
    localDirty_ = false;
    ++worldVersion_;
}

void Transform::AddWatcher(TransformWatcher& w) {
    POLY_ASSERT(!w.watched_, "a watcher watches one transform at a time");
    w.watched_ = this;
    w.nextWatcher_ = watchers_;
    w.quiet_ = false;
    watchers_ = &w;
    CountWatcher(w, 1);
}

void Transform::CountWatcher(const TransformWatcher& w, int delta) {
    if (w.ownChangesOnly_) {
        ownWatchers_ = static_cast<std::uint16_t>(ownWatchers_ + delta);
        watched_ = watchersBelow_ > 0 || ownWatchers_ > 0;
    } else {
        CountWatchers(delta);
    }
}

void Transform::SetWatcherQuiet(TransformWatcher& w, bool quiet) {
    if (w.watched_ != this || w.quiet_ == quiet) return;
    w.quiet_ = quiet;
    CountWatcher(w, quiet ? -1 : 1);
}

void Transform::RemoveWatcher(TransformWatcher& w) {
    if (w.watched_ != this) return;
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == &w) {
            *at = w.nextWatcher_;
            break;
        }
    w.watched_ = nullptr;
    w.nextWatcher_ = nullptr;
    if (!w.quiet_) CountWatcher(w, -1); // a quiet one is counted no longer
    w.quiet_ = false;
}

void Transform::CountWatchers(int delta) {
    for (Transform* t = this; t; t = t->parent_) {
        const bool watchedBefore = t->watchersBelow_ > 0;
        t->watchersBelow_ = static_cast<std::uint32_t>(static_cast<int>(t->watchersBelow_) + delta);
        const bool watchedNow = t->watchersBelow_ > 0;
        t->watched_ = watchedNow || t->ownWatchers_ > 0;
        if (watchedNow && !watchedBefore)
            t->LinkWatched();
        else if (watchedBefore && !watchedNow)
            t->UnlinkWatched();
    }
}

void Transform::LinkWatched() {
    if (!parent_) return;
    previousWatched_ = nullptr;
    nextWatched_ = parent_->watchedChildren_;
    if (nextWatched_) nextWatched_->previousWatched_ = this;
    parent_->watchedChildren_ = this;
}

void Transform::UnlinkWatched() {
    if (!parent_) return;
    if (previousWatched_)
        previousWatched_->nextWatched_ = nextWatched_;
    else if (parent_->watchedChildren_ == this)
        parent_->watchedChildren_ = nextWatched_;
    if (nextWatched_) nextWatched_->previousWatched_ = previousWatched_;
    previousWatched_ = nextWatched_ = nullptr;
}

void Transform::NotifyWatchers() {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_)
        TellWatcher(*w, *this);
    NotifyWatchedChildren();
}

void Transform::NotifyWatchedChildren() {
    // A watcher's work (a renderer placing itself) outlasts a fetch from memory: the next child
    // is fetched while this one is handled. Watchers leave the hierarchy alone, so the link holds.
    for (Transform* c = watchedChildren_; c;) {
        Transform* next = c->nextWatched_;
        if (next) next->Prefetch();
        c->NotifyWatchers();
        c = next;
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    PlaceLocally(p);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    if (parent_) parent_->ChildPlaced();
    Invalidate();
}

void Transform::SetPosition(const Vector3& p) {
    PlaceLocally(parent_ ? parent_->LocalPointOf(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// SetPosition's steps written out, so the drifters' move every frame makes no further call on
// the common path (and, inlined where a drifter also turns its mesh, no call at all).
[[gnu::always_inline]] inline void Transform::MoveBy(const Vector3& delta, Space relativeTo) {
    UpdateWorld();
    // A drifter in a plain container has no turn to apply: the turned delta would be the same.
    const bool turned = relativeTo == Space::Self && !(worldIsOffset_ && KeptByIdentityTurn(delta));
    const Vector3 p = turned ? worldPosition_ + worldRotation_ * delta : worldPosition_ + delta;
    PlaceLocally(parent_ ? parent_->LocalPointOf(p) : p);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    MoveBy(delta, relativeTo);
}

void Transform::TranslateKept(const Vector3& delta, KeptStep& kept) {
    UpdateWorld();
    if (kept.of != this || kept.turn != turnVersion_ || std::memcmp(&kept.delta, &delta, sizeof delta) != 0) {
        const bool turned = !(worldIsOffset_ && KeptByIdentityTurn(delta));
        kept = {delta, turned ? worldRotation_ * delta : delta, turnVersion_, this};
    }
    const Vector3 p = worldPosition_ + kept.turned;
    PlaceLocally(parent_ ? parent_->LocalPointOf(p) : p);
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        RotateBy(q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateBy(const Quaternion& step) {
    SetLocalRotation(localRotation_ * step);
}

void Transform::TranslateAndTurn(const Vector3& delta, Transform& part, const Quaternion& step) {
    const Quaternion turned = glm::normalize(part.localRotation_ * step);
    MoveBy(delta, Space::Self);
    part.localRotation_ = turned;
    part.Invalidate();
}

void Transform::TranslateAndTurnFour(Transform* const (&movers)[4], const Vector3 (&deltas)[4],
                                     Transform* const (&parts)[4], const Quaternion (&steps)[4]) {
    POLY_VALIDATE(parts[0] != parts[1] && parts[0] != parts[2] && parts[0] != parts[3] &&
                      parts[1] != parts[2] && parts[1] != parts[3] && parts[2] != parts[3],
                  "one part turned twice in a batch would turn from a rotation it no longer has");
    // Only a part's own turn changes its local rotation, so all four can be read first.
    const Quaternion now[4] = {parts[0]->localRotation_, parts[1]->localRotation_, parts[2]->localRotation_,
                               parts[3]->localRotation_};
    Quaternion turned[4];
    Quat::NormalizedProducts(now, steps, turned);
    for (int i = 0; i < 4; ++i) {
        movers[i]->MoveBy(deltas[i], Space::Self);
        parts[i]->localRotation_ = turned[i];
        parts[i]->Invalidate();
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    if (Vec::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    if (worldIsOffset_) return worldPosition_ + local;
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return LocalPointOf(world);
}

Vector3 Transform::Unturned(const Vector3& offset) const {
    return SafeDivide(glm::inverse(worldRotation_) * offset, worldScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    POLY_ASSERT(!newParent || !newParent->IsChildOf(*this), "cannot parent a transform under itself");
    POLY_ASSERT(!newParent || newParent->gameObject().isTemplate() == gameObject().isTemplate(),
                "templates and live objects do not mix in one hierarchy");
    POLY_ASSERT(!newParent || &newParent->gameObject().scene() == &gameObject().scene(),
                "a hierarchy lies in one scene");
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        GameObject::StructureChanged(parent_);
    }
    const int watched = static_cast<int>(watchersBelow_);
    if (parent_ && watched > 0) {
        UnlinkWatched();
        parent_->CountWatchers(-watched);
    }
    if (parent_) parent_->ChildPlaced();
    parent_ = newParent;
    if (parent_) {
        parent_->ChildPlaced();
        parent_->children_.push_back(this);
        GameObject::StructureChanged(parent_);
        if (watched > 0) {
            LinkWatched();
            parent_->CountWatchers(watched);
        }
    }
    Invalidate(); // the world cache no longer matches the parent
    if (worldPositionStays) {
        if (parent_) {
            localScale_ = SafeDivide(ws, parent_->lossyScale());
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            localPosition_ = parent_->InverseTransformPoint(wp);
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            localPosition_ = wp;
        }
    }
    ParentChanged(worldPositionStays);
    // Those that hear only of their own transform's changes are kept with the old parent's
    // watchers: they must know at once (the next may follow the first one elsewhere).
    for (TransformWatcher* w = watchers_; w;) {
        TransformWatcher* next = w->nextWatcher_;
        w->WatchedTransformReparented();
        w = next;
    }
    gameObject().RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    if (index < 0 || index > static_cast<int>(sib.size())) index = static_cast<int>(sib.size());
    sib.insert(sib.begin() + index, this);
    GameObject::StructureChanged(parent_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace engine
