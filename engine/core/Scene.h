#pragma once
// A scene owns its objects, its clock, its random generator and its subsystems (routines,
// tweens, physics, rendering lists, UI). Nothing in a scene is destroyed while it runs unless
// Destroy is called; a scene's routines and tweens die before its objects.

#include "engine/core/Component.h"
#include "engine/core/FrameList.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsWorld;
class RenderWorld;
class RoutineScheduler;
class Transform;
class TweenManager;
class UiWorld;

class Scene {
public:
    /// Creates an empty scene and makes it the current one.
    Scene(std::string name, std::uint64_t seed);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene whose clock, generator and subsystems the engine facades use.
    static Scene* Current();
    void MakeCurrent();

    const std::string& name() const { return name_; }
    std::uint64_t seed() const { return seed_; }

    // ---- Objects -------------------------------------------------------------------------
    /// New active object, a root or a child of `parent`. A child of a template is a template.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// As CreateGameObject, with a RectTransform for UI widgets.
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);
    /// A template root: built like any object but never live (no hooks, no physics, not
    /// found by searches) until copied with Instantiate.
    GameObject& CreateTemplate(std::string name, bool rectTransform = false);
    /// Deep copy of `original` and its subtree. Local placement is kept under `parent`.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Deep copy placed at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// Removes the object and its subtree at the end of the frame.
    void Destroy(GameObject& object);
    /// Keeps a root object when this scene is replaced by another.
    void DontDestroyOnLoad(GameObject& root);

    /// First active object with this tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// First active object with this name; a path "a/b" walks children from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    std::size_t objectCount() const { return objects_.size(); }

    // ---- Building ------------------------------------------------------------------------
    /// While building, Awake and OnEnable of new components wait until EndBuild, which runs
    /// them over everything built, ordered by ExecutionOrder() and then creation.
    void BeginBuild();
    void EndBuild();
    bool building() const { return building_; }

    // ---- Frame ---------------------------------------------------------------------------
    /// One frame of `dt` seconds: fixed steps, Update, routines, tweens, LateUpdate, visibility.
    /// Input is read before and rendering happens after, by the caller.
    void Tick(float dt);
    // The phases of Tick, in order, for callers that interleave their own work.
    void BeginFrame(float dt);
    void RunFixedSteps();
    void RunUpdate();
    void RunRoutines();
    void RunTweens();
    void RunLateUpdate();
    void RunVisibility();
    /// Destroys what Destroy queued.
    void EndFrame();

    /// Tells the watchers of every transform changed since the last flush, and of everything
    /// below those, that their world placement may have changed; world caches are left to the
    /// reads, which work out only what they need. The visibility pass runs it; call it before
    /// reading watchers' derived values at other times.
    void FlushTransformChanges();

    /// Delivers a trigger contact to the components of `self`'s object, and of its rigid body's
    /// object when that is another one.
    void DispatchTriggerEnter(Collider& self, Collider& other);
    /// Delivers a visibility change of a renderer to the components of its object.
    void DispatchVisibility(GameObject& object, bool visible);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    // ---- Subsystems ----------------------------------------------------------------------
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RandomGenerator& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    RenderWorld& render() { return *render_; }
    UiWorld& ui() { return *ui_; }

    /// Moves the persistent roots of `previous` into this scene (scene replacement).
    void AdoptPersistentObjects(Scene& previous);

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    GameObject& NewObject(std::string name, Transform* parent, bool rectTransform, bool isTemplate);
    // Both Instantiate forms: copy, place the copy's root when a pose is given, then remap,
    // register and awaken (or queue for the build) what was made.
    GameObject& InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
    GameObject& CloneTree(const GameObject& src, class CloneMap& map, std::vector<Component*>& made,
                          Transform* parent);
    void Register(Component& c);
    /// Tells the components of `object` that handle contacts of a contact with `other`.
    void TellContact(GameObject& object, Collider& other);
    void Awaken(std::vector<Component*>& batch);
    void Live(Component& c, bool live);
    /// Brings the component's bits in the frame lists in line with its flags (live, started).
    void NoteDue(Component& c);
    void OnComponentAttached(Component& c);
    void OnActivationChanged(std::vector<Component*>& becameLive, std::vector<Component*>& becameDead);
    void RunPendingStarts();
    void MergePending();
    template <class F> void ForEachLive(FrameList& list, F&& f);
    /// Where validation is on, checks that every bit of `list` matches its member's flags.
    void ValidateDue(const FrameList& list) const;
    void DestroyNow(GameObject& object);
    std::vector<Component*>& Scratch(int depth);
    /// Takes the transforms of `doomed` objects off the list of changed transforms.
    template <class IsDoomed> void DropTransformChanges(IsDoomed&& isDoomed);
    void ReserveActivationScratch(std::size_t components);

    std::string name_;
    std::uint64_t seed_;
    Clock clock_;
    RandomGenerator random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderWorld> render_;
    std::unique_ptr<UiWorld> ui_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    FrameList updateList_{0}, lateUpdateList_{1}, fixedUpdateList_{2};
    std::vector<FrameSlots> frameSlots_;    // per creation index
    std::vector<Component*> pendingHooks_;  // registered, not yet merged into the lists
    std::vector<Component*> pendingStart_;  // live, Start not yet called
    std::vector<Component*> buildBatch_;    // attached while building
    std::vector<Component*> allComponents_; // every registered component, creation order
    std::vector<GameObject*> pendingDestroy_;
    // Changed transforms with watchers below (Transform::QueueChange puts them here) since the
    // last flush; each at most once.
    std::vector<Transform*> changedTransforms_;
    std::uint32_t nextCreationIndex_ = 0;
    std::deque<std::vector<Component*>> scratch_; // reused per nesting depth of SetActive (stable refs)
    int activationDepth_ = 0;
    bool building_ = false;
    bool listsHaveHoles_ = false;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : allComponents_) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

} // namespace engine
