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

#include "engine/core/ObjectMemory.h"
#include "engine/routines/Routine.h"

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
    Scene& scene() const;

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

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool registered_ = false;
    int routineCount_ = 0;
    std::uint32_t creationIndex_ = 0;
};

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
                                                                                                             \
private:

} // namespace engine

// GameObject completes the templates declared above.
#include "engine/core/GameObject.h"
