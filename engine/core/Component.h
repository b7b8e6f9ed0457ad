#pragma once
// Behaviour attached to a GameObject. The scene calls its hooks in a fixed order each frame:
//
//   input -> fixed steps (FixedUpdate, physics step, OnTriggerEnter) -> Update -> routines
//   -> tweens -> LateUpdate -> visibility (OnBecameVisible / OnBecameInvisible) -> render
//
// Awake runs once, when the component first exists on an active object (for objects built by a
// scene builder or instantiated together: after the whole batch exists, ordered by
// ExecutionOrder() and then by creation). OnEnable / OnDisable follow "active in hierarchy and
// enabled"; Start runs once before the first FixedUpdate or Update.
//
// Every concrete component declares POLY_COMPONENT(Type) in its body, which gives it a deep
// copy for templates and tells the scene which hooks it overrides.

#include "engine/core/Assert.h"
#include "engine/core/ObjectMemory.h"
#include "engine/routines/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;
class CloneMap;

/// Bit per per-frame hook, so the scene only walks components that override it; contacts are
/// likewise told only to components that handle them.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookFrame = kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
    kHookTriggerEnter = 1u << 3,
};

template <class T> class ComponentRun;

namespace detail {
/// A new key for a type that updates its runs itself (see UpdateRun); 0 means none.
std::uint8_t NextUpdateRunKey();
} // namespace detail

class Component : public InObjectMemory {
public:
    Component() = default;
    /// Copies the authored state of `other` (used by template instantiation); identity,
    /// lifecycle flags and routines are not copied.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const; // inline, in GameObject.h
    Scene& scene() const;         // inline, in GameObject.h

    bool enabled() const { return enabled_; }
    /// Enables or disables this component; calls OnEnable / OnDisable when that changes whether
    /// it is live. Disabling does not stop its routines.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Starts `routine` under `name` (a string literal). Does nothing when the object is not
    /// active in the hierarchy: routines cannot start on inactive objects.
    void StartRoutine(const char* name, Routine routine);
    /// Stops every routine of this component started under `name`.
    void StopRoutine(const char* name);
    void StopAllRoutines();
    /// Number of routines of this component still running.
    int runningRoutines() const { return routineCount_; }
    /// Number of running routines of this component started under `name`.
    int RunningRoutinesNamed(const char* name) const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Points references into the copied template at the copies (see CloneMap).
    virtual void RemapReferences(const CloneMap&) {}
    /// Lower runs first in creation and per-frame hooks (a tank's hub uses a negative value).
    virtual int ExecutionOrder() const { return 0; }
    virtual const char* TypeName() const = 0;
    virtual std::uint32_t UsedHooks() const = 0;
    /// Non-zero, the same for every component of the type, when the type updates runs of
    /// itself at once (a static `UpdateRun(engine::ComponentRun<Type>&)`); see ComponentRun.
    virtual std::uint8_t UpdateRunKey() const = 0;
    /// Updates the run of components of this one's type that starts with this one, within the
    /// `count` entries of the update list at `list`; returns how many entries it took.
    virtual std::size_t UpdateRunFrom(Component* const* list, std::size_t count) = 0;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class RoutineScheduler;
    template <class T> friend class ComponentRun;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool registered_ = false;
    std::uint8_t updateRunKey_ = 0; // UpdateRunKey(), kept where the update list can read it
    bool inFrameLists_ = false;     // in a frame list of its scene, so switching it touches their bits
    int routineCount_ = 0;
    std::uint32_t creationIndex_ = 0;
};

/// A run of components of one type that lie next to each other in the scene's update list,
/// handed to the type's static `UpdateRun(engine::ComponentRun<Type>&)` instead of one virtual
/// Update() each: a type with thousands of instances (drifting shapes) can then work through
/// them in batches. Next() gives, in list order, each one that Update() would have been called
/// on. A batch may take a few before updating the first, so only a type whose updates never
/// switch another of its kind on or off, nor create or destroy one, should declare a run.
template <class T> class ComponentRun {
public:
    ComponentRun(Component* const* list, std::size_t count, std::uint8_t key)
        : list_(list), count_(count), key_(key) {}

    /// The next component of the run due an update; nullptr when the run has ended.
    T* Next() {
        while (taken_ < count_) {
            Component* c = list_[taken_];
            if (c && c->updateRunKey_ != key_) break;
            ++taken_;
            // The components lie all over the heap: each is fetched a few turns ahead.
            if (taken_ + kAhead < count_) __builtin_prefetch(list_[taken_ + kAhead]);
            if (c && c->live_ && c->started_) return static_cast<T*>(c);
        }
        ended_ = true;
        return nullptr;
    }
    /// The entry `ahead` places past the last one Next() gave when it is of this run (live or
    /// not), else nullptr: for fetching what a later member will read.
    T* Ahead(std::size_t ahead) const {
        if (taken_ + ahead >= count_) return nullptr;
        Component* c = list_[taken_ + ahead];
        return c && c->updateRunKey_ == key_ ? static_cast<T*>(c) : nullptr;
    }
    /// How many entries of the list the run took.
    std::size_t taken() const { return taken_; }
    /// Whether Next() has said the run is over.
    bool ended() const { return ended_; }

private:
    static constexpr std::size_t kAhead = 8;
    Component* const* list_;
    std::size_t count_;
    std::size_t taken_ = 0;
    std::uint8_t key_;
    bool ended_ = false;
};

/// A type whose runs are updated together.
template <class T>
concept UpdatesRuns = requires(ComponentRun<T>& run) {
    T::UpdateRun(run);
};

namespace detail {
template <class T> std::uint8_t UpdateRunKeyOf() {
    if constexpr (UpdatesRuns<T>) {
        static const std::uint8_t key = NextUpdateRunKey();
        return key;
    } else {
        return 0;
    }
}
template <class T> std::size_t UpdateRunOf(Component* const* list, std::size_t count) {
    if constexpr (UpdatesRuns<T>) {
        ComponentRun<T> run(list, count, UpdateRunKeyOf<T>());
        T::UpdateRun(run);
        POLY_ASSERT(run.ended(), "an update run must take every component of the run");
        return run.taken();
    } else {
        (void)list;
        (void)count;
        return 0;
    }
}
} // namespace detail

/// Declares the template copy and hook detection of a concrete component type. A hook counts as
/// overridden when `&Type::Hook` no longer names the base class's function.
#define POLY_COMPONENT(Type)                                                                                 \
public:                                                                                                      \
    std::unique_ptr<::engine::Component> Clone() const override {                                            \
        return std::make_unique<Type>(*this);                                                                \
    }                                                                                                        \
    const char* TypeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
    std::uint32_t UsedHooks() const override {                                                               \
        std::uint32_t bits = 0;                                                                              \
        if constexpr (!std::is_same_v<decltype(&Type::Update), void (::engine::Component::*)()>)             \
            bits |= ::engine::kHookUpdate;                                                                   \
        if constexpr (!std::is_same_v<decltype(&Type::LateUpdate), void (::engine::Component::*)()>)         \
            bits |= ::engine::kHookLateUpdate;                                                               \
        if constexpr (!std::is_same_v<decltype(&Type::FixedUpdate), void (::engine::Component::*)()>)        \
            bits |= ::engine::kHookFixedUpdate;                                                              \
        if constexpr (!std::is_same_v<decltype(&Type::OnTriggerEnter),                                       \
                                      void (::engine::Component::*)(::engine::Collider&)>)                   \
            bits |= ::engine::kHookTriggerEnter;                                                             \
        return bits;                                                                                         \
    }                                                                                                        \
    std::uint8_t UpdateRunKey() const override {                                                             \
        static_assert(!::engine::UpdatesRuns<Type> ||                                                        \
                          std::is_same_v<decltype(&Type::Update), void (Type::*)()>,                         \
                      "a type that updates runs of itself also updates one alone");                          \
        return ::engine::detail::UpdateRunKeyOf<Type>();                                                     \
    }                                                                                                        \
    std::size_t UpdateRunFrom(::engine::Component* const* list, std::size_t count) override {                \
        return ::engine::detail::UpdateRunOf<Type>(list, count);                                             \
    }                                                                                                        \
                                                                                                             \
private:

} // namespace engine

// GameObject completes the templates declared above.
#include "engine/core/GameObject.h"
