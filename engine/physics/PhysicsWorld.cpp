// The physics world. Registered colliders live in a dense slot array (with their poses in a
// parallel one) so a step walks memory in order. Switching a collider off only empties its
// slot; the next step closes the hole by moving the last slot into it, so removal is O(1) and
// the grid built by the last step stays valid for queries until the next one.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/UniformGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace engine {

namespace {

// What the pose walk reads and writes for every collider, apart from the rest and two to a
// cache line: with thousands of colliders, each line the walk streams through counts.
struct Placing {
    const Transform* transform = nullptr;
    // The transform's partsVersion() the pose held was made at: while it stands, only the
    // position can be new. (Nearly everything moves between steps, so a check of version()
    // to skip the unmoved would cost more than it saves.)
    std::uint32_t partsSeen = 0;
    bool turnKnown = false; // the pose, turn and version above belong together
    bool offCentre = false; // the local offset is not zero
    PoseTurn turn;
};
static_assert(sizeof(Placing) <= 32, "two placings to a cache line");

// The rest of a collider's slot: what a new turn or scale reads.
struct Slot {
    Collider::Shape shape = Collider::Shape::Circle; // a collider's shape never changes
    // The collider's offset and size values (a circle's radius in x), kept current by the
    // collider itself (ValuesChanged), so the step reads the collider only for pairs that touch.
    Vector3 center{0.f}, size{0.f};
};

// What decides whether two colliders whose shapes touch may meet, apart from the slots and
// eight bytes each: the pair pass reads it for every candidate, in no order.
struct Meeting {
    // The object's layer, kept current by the object itself (LayerChanged), so neither the step
    // nor a query reads the object.
    int layer = 0;
    bool trigger = true;
};

void TakeValues(Slot& s, Meeting& m, Placing& p, const Collider& collider) {
    s.center = collider.center();
    s.size = collider.sizeValues();
    m.trigger = collider.isTrigger();
    p.offCentre = s.center.x != 0.f || s.center.y != 0.f || s.center.z != 0.f;
    p.turnKnown = false;
}

struct Pair {
    std::uint64_t key;  // lower id in the high half, so keys sort by (lower id, higher id)
    std::uint32_t a, b; // slots; a holds the lower id
};

struct Candidate {
    std::uint32_t a, b; // slots whose bounds touch
};

struct BeginEvent {
    Collider* a;
    Collider* b;
    std::uint32_t idA, idB; // registrations the event belongs to
};

struct BodySlot {
    Rigidbody* body;
    Transform* transform; // the body's, kept here so moving it reads nothing else
};

struct Hit {
    std::uint32_t id;
    Collider* collider;
};

constexpr std::size_t kInitialColliders = 2048;
constexpr std::size_t kInitialPairs = 4096;
// Colliders enabled since the last step that a query scans one by one; past this many (a scene
// filling up, each new object checking for a free spot) they join the grid at once.
constexpr std::size_t kUngriddedScan = 256;

std::uint64_t PairKey(std::uint32_t lower, std::uint32_t higher) {
    return (static_cast<std::uint64_t>(lower) << 32) | higher;
}

bool FiniteRect(const Rect2D& r) {
    return std::isfinite(r.minX + r.maxX + r.minZ + r.maxZ);
}

} // namespace

struct PhysicsWorld::Impl {
    std::vector<Slot> slots;
    // Parallel to slots: nullptr once removed, until the next step closes the hole. Apart from
    // the rest, so that switching a collider off or on touches only lines kept warm.
    std::vector<Collider*> colliders;
    std::vector<Placing> placings;   // parallel to slots
    std::vector<Meeting> meetings;   // parallel to slots
    std::vector<ColliderPose> poses; // parallel to slots
    // Parallel to slots: registration ids, never 0 (0 marks a hole); later registrations get
    // larger ids.
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> holes; // emptied slots below gridSlots, closed by the next step
    std::size_t gridSlots = 0;        // slots [0, gridSlots) are in the grid at their step poses
    std::size_t liveColliders = 0;
    // Ids wrap only after four billion registrations; the world assumes that never happens.
    std::uint32_t nextId = 1;
    std::vector<BodySlot> bodies;
    // Bit i set: body i is awake. A body rests once it is kinematic and a step has cleared its
    // force since it became so: a step would only clear the force again, so it passes the body
    // over. A change of the flag wakes it. The step visits the awake bodies alone, in order.
    std::vector<std::uint64_t> awake;
    std::size_t awakeBodies = 0;
    std::vector<std::uint32_t> awakeList; // step scratch: the awake bodies' indices

    /// Moves slot `from` (with everything parallel to it) into slot `to`.
    void MoveSlot(std::size_t from, std::size_t to) {
        slots[to] = slots[from];
        colliders[to] = colliders[from];
        placings[to] = placings[from];
        meetings[to] = meetings[from];
        poses[to] = poses[from];
        ids[to] = ids[from];
    }
    void PopSlot() {
        slots.pop_back();
        colliders.pop_back();
        placings.pop_back();
        meetings.pop_back();
        poses.pop_back();
        ids.pop_back();
    }

    bool IsAwake(std::size_t i) const { return (awake[i / 64] >> (i % 64)) & 1u; }
    void SetAwake(std::size_t i, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        awake[i / 64] = on ? awake[i / 64] | bit : awake[i / 64] & ~bit;
    }
    UniformGrid grid;
    std::vector<Candidate> candidates; // step scratch: pairs whose bounds touch
    std::vector<Pair> pairs;
    std::vector<std::uint64_t> keys, lastKeys; // this step's and the last step's pairs, sorted
    std::vector<BeginEvent> events;
    std::vector<Hit> hits;                  // query scratch
    std::array<std::uint32_t, 32> ignore{}; // bit b of ignore[a]: layers a and b do not meet
    bool dispatching = false;
    bool warnedNonFinite = false;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Room for a busy scene up front, so the high-water marks of a long run (more live
    // colliders, more touching pairs than ever before) are not reached on the heap mid-play.
    Reserve(kInitialColliders, kInitialPairs);
    impl_->hits.reserve(256);
}

void PhysicsWorld::Reserve(std::size_t colliders, std::size_t pairs) {
    Impl& w = *impl_;
    w.slots.reserve(colliders);
    w.colliders.reserve(colliders);
    w.placings.reserve(colliders);
    w.meetings.reserve(colliders);
    w.poses.reserve(colliders);
    w.ids.reserve(colliders);
    w.holes.reserve(colliders);
    w.bodies.reserve(colliders);
    w.awake.reserve(colliders / 64 + 1);
    w.awakeList.reserve(colliders);
    w.candidates.reserve(pairs);
    w.pairs.reserve(pairs);
    w.keys.reserve(pairs);
    w.lastKeys.reserve(pairs);
    w.events.reserve(pairs);
    w.grid.Reserve(colliders);
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0.f) || !std::isfinite(size)) {
        Log::Warning("physics", "grid cell size must be a positive number; keeping " +
                                    std::to_string(impl_->grid.cellSize()));
        return;
    }
    impl_->grid.SetCellSize(size);
}

float PhysicsWorld::cellSize() const {
    return impl_->grid.cellSize();
}

// ---- Registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
    POLY_ASSERT(body.worldIndex_ < 0, "rigid body registered twice");
    Impl& w = *impl_;
    const std::size_t i = w.bodies.size();
    body.worldIndex_ = static_cast<int>(i);
    w.bodies.push_back({&body, &body.gameObject().transform()});
    if (w.awake.size() <= i / 64) w.awake.push_back(0);
    // Room for every body in the step's scratch, sized here rather than mid-step.
    if (w.awakeList.capacity() < w.bodies.capacity()) w.awakeList.reserve(w.bodies.capacity());
    w.SetAwake(i, true);
    ++w.awakeBodies;
}

void PhysicsWorld::KinematicChanged(Rigidbody& body) {
    const int i = body.worldIndex_;
    if (i < 0) return;
    POLY_ASSERT(static_cast<std::size_t>(i) < impl_->bodies.size() &&
                    impl_->bodies[static_cast<std::size_t>(i)].body == &body,
                "rigid body belongs to another world");
    if (!impl_->IsAwake(static_cast<std::size_t>(i))) {
        impl_->SetAwake(static_cast<std::size_t>(i), true);
        ++impl_->awakeBodies;
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    const int i = body.worldIndex_;
    if (i < 0) return;
    Impl& w = *impl_;
    auto& bodies = w.bodies;
    const auto at = static_cast<std::size_t>(i), last = bodies.size() - 1;
    POLY_ASSERT(at < bodies.size() && bodies[at].body == &body, "rigid body belongs to another world");
    if (w.IsAwake(at)) --w.awakeBodies;
    bodies[at] = bodies.back();
    bodies[at].body->worldIndex_ = i;
    w.SetAwake(at, w.IsAwake(last));
    w.SetAwake(last, false);
    bodies.pop_back();
    body.worldIndex_ = -1;
}

void PhysicsWorld::Add(Collider& collider) {
    POLY_ASSERT(collider.worldIndex_ < 0, "collider registered twice");
    Impl& w = *impl_;
    Slot s;
    Meeting m;
    Placing p;
    p.transform = &collider.gameObject().transform();
    w.ids.push_back(w.nextId++);
    if (w.nextId == 0) w.nextId = 1;
    m.layer = collider.gameObject().layer();
    s.shape = collider.shape();
    TakeValues(s, m, p, collider);
    // Found at once where it was switched on, before any step has seen it; placed as the step
    // places it, so that the step only moves it on unless it turns or grows before then.
    const Transform& t = *p.transform;
    Vector3 position, scale;
    Quaternion rotation;
    p.partsSeen = t.partsVersion(position);
    t.GetWorld(position, rotation, scale);
    ColliderPose pose;
    MakePose(pose, p.turn, s.shape, s.center, s.size, position, rotation, scale);
    p.turnKnown = true;
    w.poses.push_back(pose);
    w.slots.push_back(s);
    w.colliders.push_back(&collider);
    w.meetings.push_back(m);
    w.placings.push_back(p);
    // Every slot may become a hole before the next step; sized here, removal never allocates.
    if (w.holes.capacity() < w.slots.capacity()) w.holes.reserve(w.slots.capacity());
    collider.worldIndex_ = static_cast<int>(w.slots.size() - 1);
    ++w.liveColliders;
}

void PhysicsWorld::Remove(Collider& collider) {
    const int index = collider.worldIndex_;
    if (index < 0) return;
    Impl& w = *impl_;
    const auto i = static_cast<std::size_t>(index);
    POLY_ASSERT(i < w.colliders.size() && w.colliders[i] == &collider, "collider belongs to another world");
    collider.worldIndex_ = -1;
    --w.liveColliders;
    if (i >= w.gridSlots) {
        // Not in the grid: the tail can be swap-removed at once.
        w.MoveSlot(w.slots.size() - 1, i);
        w.PopSlot();
        if (i < w.colliders.size()) w.colliders[i]->worldIndex_ = index;
        return;
    }
    w.colliders[i] = nullptr;
    w.ids[i] = 0;
    w.holes.push_back(static_cast<std::uint32_t>(i));
}

void PhysicsWorld::ValuesChanged(const Collider& collider) {
    if (!IsLive(collider)) return;
    const auto i = static_cast<std::size_t>(collider.worldIndex_);
    TakeValues(impl_->slots[i], impl_->meetings[i], impl_->placings[i], collider);
}

void PhysicsWorld::LayerChanged(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && IsLive(*collider))
            impl_->meetings[static_cast<std::size_t>(collider->worldIndex_)].layer = object.layer();
    }
}

bool PhysicsWorld::IsLive(const Collider& collider) const {
    const int i = collider.worldIndex_;
    return i >= 0 && static_cast<std::size_t>(i) < impl_->slots.size() &&
           impl_->colliders[static_cast<std::size_t>(i)] == &collider;
}

const ColliderPose* PhysicsWorld::PoseOf(const Collider& collider) const {
    return IsLive(collider) ? &impl_->poses[static_cast<std::size_t>(collider.worldIndex_)] : nullptr;
}

std::size_t PhysicsWorld::CopyPoses(ColliderPose* poses, bool* triggers, std::size_t capacity) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < impl_->slots.size() && n < capacity; ++i) {
        if (!impl_->colliders[i]) continue;
        poses[n] = impl_->poses[i];
        triggers[n] = impl_->meetings[i].trigger;
        ++n;
    }
    return n;
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->liveColliders;
}
std::size_t PhysicsWorld::pairCount() const {
    return impl_->lastKeys.size();
}
std::size_t PhysicsWorld::beginEventCount() const {
    return impl_->events.size();
}

// ---- Layers -------------------------------------------------------------------------------

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("physics", "layer collision setting ignored: layers " + std::to_string(a) + " and " +
                                    std::to_string(b) + " are not both in 0..31");
        return;
    }
    auto& m = impl_->ignore;
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        m[ua] |= 1u << b;
        m[ub] |= 1u << a;
    } else {
        m[ua] &= ~(1u << b);
        m[ub] &= ~(1u << a);
    }
}

bool PhysicsWorld::IgnoresLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl_->ignore[static_cast<std::size_t>(a)] >> b) & 1u;
}

// ---- Step ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    POLY_ASSERT(!w.dispatching, "the physics world cannot step inside a trigger handler");

    // Close the holes left by removals: move the last live slot into each.
    for (std::uint32_t h : w.holes) {
        while (!w.colliders.empty() && !w.colliders.back())
            w.PopSlot();
        if (h >= w.slots.size()) continue;
        w.MoveSlot(w.slots.size() - 1, h);
        w.PopSlot();
        w.colliders[h]->worldIndex_ = static_cast<int>(h);
    }
    w.holes.clear();
    while (!w.colliders.empty() && !w.colliders.back())
        w.PopSlot();

    // Both walks below chase pointers into scene objects; fetching the lines they read some
    // iterations ahead hides most of the memory latency in large scenes. Only those lines:
    // a core has few fetches in flight, and a wasted one delays the rest. The body walk reads
    // only the awake bodies, listed first from their bits, so a mix of resting and moving
    // bodies costs no turn mispredicted per body.
    constexpr std::size_t kBodyAhead = 12, kAhead = 8;
    w.awakeList.clear();
    if (w.awakeBodies > 0) {
        for (std::size_t word = 0; word < w.awake.size(); ++word)
            for (std::uint64_t bits = w.awake[word]; bits != 0; bits &= bits - 1)
                w.awakeList.push_back(static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits)));
    }
    const std::size_t awakeCount = w.awakeList.size();
    for (std::size_t k = 0; k < awakeCount; ++k) {
        if (k + kBodyAhead < awakeCount)
            __builtin_prefetch(&w.bodies[w.awakeList[k + kBodyAhead]].body->kinematic_);
        const std::size_t i = w.awakeList[k];
        BodySlot& slot = w.bodies[i];
        Rigidbody* b = slot.body;
        if (b->kinematic_) {
            b->accumulatedForce_ = Vector3(0.f);
            w.SetAwake(i, false);
            --w.awakeBodies;
            continue;
        }
        Vector3 v = b->velocity_ + b->accumulatedForce_ * (dt / b->EffectiveMass());
        b->accumulatedForce_ = Vector3(0.f);
        const float drag = b->drag > 0.f ? b->drag : 0.f;
        v *= 1.f / (1.f + drag * dt);
        v.y = 0.f;
        b->velocity_ = v;
        if (v.x != 0.f || v.z != 0.f) {
            Transform& t = *slot.transform;
            Vector3 p = t.position();
            p.x += v.x * dt;
            p.z += v.z * dt;
            t.SetPosition(p);
        }
    }

    // Each pose is made again only from what changed: the position alone while the transform's
    // rotation and scale stand.
    const std::size_t n = w.slots.size();
    const Slot* slots = w.slots.data();
    Placing* placings = w.placings.data();
    ColliderPose* poses = w.poses.data();
    for (std::size_t i = 0; i < n; ++i) {
        // A transform's read (links, versions, flags and world cache) lies in its second
        // cache line: that line alone is asked for.
        if (i + kAhead < n)
            __builtin_prefetch(reinterpret_cast<const char*>(placings[i + kAhead].transform) + 64);
        Placing& p = placings[i];
        const Transform& t = *p.transform;
        Vector3 position;
        const std::uint32_t parts = t.partsVersion(position);
        if (p.turnKnown && parts == p.partsSeen) {
            MovePose(poses[i], p.turn, p.offCentre, position);
            continue;
        }
        Vector3 scale;
        Quaternion rotation;
        t.GetWorld(position, rotation, scale);
        const Slot& s = slots[i];
        MakePose(poses[i], p.turn, s.shape, s.center, s.size, position, rotation, scale);
        p.partsSeen = parts;
        p.turnKnown = true;
    }
    w.grid.Update(poses, w.ids.data(), n);
    w.gridSlots = n;
    // The grid leaves out what is not finite; the first such collider is named, once.
    if (!w.warnedNonFinite && w.grid.outCount() > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (FiniteRect(poses[i].bounds)) continue;
            w.warnedNonFinite = true;
            Log::Warning("physics", "collider on '" + w.colliders[i]->gameObject().name() +
                                        "' has a position or size that is not a number; it touches nothing");
            break;
        }
    }

    // The grid's walk only lists the pairs whose bounds touch; they are tested after, in a pass
    // that asks for the next pairs' poses while it tests these (the walk visits the slots in no
    // order, and each test would otherwise wait for its own).
    w.candidates.clear();
    w.grid.ForEachOverlappingPair(poses, [&w](std::uint32_t i, std::uint32_t j) {
        w.candidates.push_back({i, j});
    });
    w.pairs.clear();
    {
        constexpr std::size_t kCandidateAhead = 8;
        const Candidate* candidates = w.candidates.data();
        const std::size_t count = w.candidates.size();
        const Meeting* meetings = w.meetings.data();
        const std::uint32_t* ids = w.ids.data();
        for (std::size_t k = 0; k < count; ++k) {
            if (k + kCandidateAhead < count) {
                const Candidate ahead = candidates[k + kCandidateAhead];
                // A pose may straddle two lines; the test reads both ends of it.
                for (const std::uint32_t slot : {ahead.a, ahead.b}) {
                    __builtin_prefetch(&meetings[slot]);
                    __builtin_prefetch(&poses[slot]);
                    __builtin_prefetch(&poses[slot].isBox);
                }
            }
            const std::uint32_t i = candidates[k].a, j = candidates[k].b;
            const Meeting& a = meetings[i];
            const Meeting& b = meetings[j];
            if (!a.trigger && !b.trigger) continue;
            if ((w.ignore[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u) continue;
            if (!shape_overlap::Overlaps(poses[i], poses[j])) continue;
            const std::uint32_t idA = ids[i], idB = ids[j];
            if (idA < idB)
                w.pairs.push_back({PairKey(idA, idB), i, j});
            else
                w.pairs.push_back({PairKey(idB, idA), j, i});
        }
    }
    // The parts of one body never meet. The bodies are read from the colliders, which the walk
    // above left cold, so only for the pairs whose shapes touch, in a pass of their own that asks
    // for the next pairs' colliders while it checks these (nothing changes the bodies within a
    // step, and the pairs are sorted next, so the order they are kept in does not matter).
    constexpr std::size_t kPairAhead = 6;
    const std::size_t touching = w.pairs.size();
    std::size_t meeting = 0;
    for (std::size_t k = 0; k < touching; ++k) {
        if (k + kPairAhead < touching) {
            const Pair& ahead = w.pairs[k + kPairAhead];
            for (const Collider* c : {w.colliders[ahead.a], w.colliders[ahead.b]}) {
                __builtin_prefetch(&c->cachedPathLength_);
                __builtin_prefetch(&c->cacheValid_);
            }
        }
        const Pair p = w.pairs[k];
        const Rigidbody* body = w.colliders[p.a]->attachedRigidbody();
        if (body && body == w.colliders[p.b]->attachedRigidbody()) continue;
        w.pairs[meeting++] = p;
    }
    w.pairs.resize(meeting);
    std::sort(w.pairs.begin(), w.pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // New pairs, those not in the last step's sorted list, are the begin events.
    w.events.clear();
    w.keys.clear();
    std::size_t j = 0;
    for (const Pair& p : w.pairs) {
        while (j < w.lastKeys.size() && w.lastKeys[j] < p.key)
            ++j;
        if (j == w.lastKeys.size() || w.lastKeys[j] != p.key)
            w.events.push_back({w.colliders[p.a], w.colliders[p.b], w.ids[p.a], w.ids[p.b]});
        w.keys.push_back(p.key);
    }
    std::swap(w.keys, w.lastKeys);
}

void PhysicsWorld::DispatchEvents(Scene& scene) {
    Impl& w = *impl_;
    auto live = [&w](const Collider* c, std::uint32_t id) {
        const int i = c->worldIndex_;
        return i >= 0 && w.ids[static_cast<std::size_t>(i)] == id;
    };
    // The objects a contact is told to went cold during the step. Asking for each level of them
    // (collider, object, its list of parts, the parts that handle contacts) for every contact
    // at once lets the misses overlap, where each contact would otherwise wait for its own.
    for (const BeginEvent& e : w.events) {
        __builtin_prefetch(e.a);
        __builtin_prefetch(e.b);
    }
    for (const BeginEvent& e : w.events)
        for (const Collider* c : {e.a, e.b}) {
            __builtin_prefetch(&c->gameObject());
            __builtin_prefetch(reinterpret_cast<const char*>(&c->gameObject()) + 64);
        }
    for (const BeginEvent& e : w.events) {
        __builtin_prefetch(e.a->gameObject().components().data());
        __builtin_prefetch(e.b->gameObject().components().data());
    }
    for (const BeginEvent& e : w.events) {
        e.a->gameObject().FetchContactHandlers();
        e.b->gameObject().FetchContactHandlers();
    }
    // A contact often ends a shot: what switching it off reads is asked for the same way.
    for (int level = 0; level < GameObject::kSwitchFetchLevels; ++level)
        for (const BeginEvent& e : w.events) {
            e.a->gameObject().FetchForSwitch(level);
            e.b->gameObject().FetchForSwitch(level);
        }
    w.dispatching = true;
    // Handlers may switch colliders off or on; that never touches the event list, and a
    // collider switched on again has a new id, so its old events are skipped.
    for (std::size_t i = 0; i < w.events.size(); ++i) {
        const BeginEvent e = w.events[i];
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        scene.DispatchTriggerEnter(*e.a, *e.b);
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) continue;
        scene.DispatchTriggerEnter(*e.b, *e.a);
    }
    w.dispatching = false;
}

// ---- Queries ------------------------------------------------------------------------------

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** results,
                             int capacity, LayerMask mask) {
    if (!results || capacity <= 0) return 0;
    Impl& w = *impl_;
    ColliderPose q;
    q.isBox = true;
    q.center = Vector2(center.x, center.z);
    q.halfExtents = Vector2(std::fabs(halfExtents.x), std::fabs(halfExtents.z));
    q.bounds = {q.center.x - q.halfExtents.x, q.center.y - q.halfExtents.y, q.center.x + q.halfExtents.x,
                q.center.y + q.halfExtents.y};
    if (!FiniteRect(q.bounds)) return 0;

    if (w.slots.size() - w.gridSlots > kUngriddedScan) {
        // At the poses they were enabled at, as the queries find them; the next step places
        // them anew like every other.
        w.grid.Update(w.poses.data(), w.ids.data(), w.slots.size());
        w.gridSlots = w.slots.size();
    }
    w.hits.clear();
    auto consider = [&](std::uint32_t i) {
        Collider* const collider = w.colliders[i];
        if (!collider || !mask.Contains(w.meetings[i].layer)) return;
        if (shape_overlap::Overlaps(q, w.poses[i])) w.hits.push_back({w.ids[i], collider});
    };
    w.grid.ForEachOverlapping(w.poses.data(), q.bounds, consider);
    // Enabled since the last step: not in the grid yet, found at their enable-time poses.
    for (std::size_t i = w.gridSlots; i < w.slots.size(); ++i)
        if (w.poses[i].bounds.Overlaps(q.bounds)) consider(static_cast<std::uint32_t>(i));

    std::sort(w.hits.begin(), w.hits.end(), [](const Hit& x, const Hit& y) { return x.id < y.id; });
    const int count = std::min(capacity, static_cast<int>(w.hits.size()));
    for (int k = 0; k < count; ++k)
        results[k] = w.hits[static_cast<std::size_t>(k)].collider;
    return count;
}

} // namespace engine
