#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components. Objects belong to
// their Scene and live as long as it (or until Destroy at the end of a frame).

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectMemory.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject : public InObjectMemory {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics and spawn layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object. Deactivation stops the routines of every component
    /// in its subtree and calls their OnDisable; activation runs pending Awake calls and OnEnable.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    /// Templates are never live: their components get no hooks until instantiated.
    bool isTemplate() const { return isTemplate_; }
    /// Kept when the scene is replaced by another.
    bool persistent() const { return persistent_; }

    /// Adds a component constructed from `args`. On a live object its Awake (and OnEnable) run
    /// at once, except while a scene builder is running, when they run after the build.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    /// GetComponent for a type that handles contacts itself (OnTriggerEnter): the same answer,
    /// found among the parts that handle contacts, without reading the others.
    template <class T> T* GetContactHandler() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Asks ahead for the parts that a contact would be told to. Only a hint: nothing changes.
    void FetchContactHandlers() const {
        for (std::uint32_t m = contactHearers_; m != 0; m &= m - 1) {
            const auto i = static_cast<std::size_t>(__builtin_ctz(m));
            if (i < components_.size()) __builtin_prefetch(components_[i].get());
        }
    }

    /// Levels of FetchForSwitch: each asks for what the one before it fetched the way to.
    static constexpr int kSwitchFetchLevels = 6;
    /// Asks ahead for one level of what switching this object off or on would read: 0 its parts
    /// and its transform's list of children, 1 that list, 2 the children's transforms, 3 their
    /// objects, 4 their lists of parts, 5 those parts. A copied tree with a current switch plan
    /// needs two: 0 the plan, 1 all it lists. Called level by level for many objects at once,
    /// the misses of all of them overlap. Only a hint, and only for small trees (a shot, not a
    /// tank): nothing changes.
    void FetchForSwitch(int level) const;

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name, bool isTemplate, std::unique_ptr<Transform> transform);
    Component& AttachComponent(std::unique_ptr<Component> c);
    void SetActiveInHierarchy(bool value, std::vector<Component*>& becameLive,
                              std::vector<Component*>& becameDead);
    /// One object's share of a switch: its flag and its parts; its children are the caller's.
    void SwitchSelf(bool value, std::vector<Component*>& becameLive, std::vector<Component*>& becameDead);
    static void SwitchPart(Component& c, bool value, std::vector<Component*>& becameLive,
                           std::vector<Component*>& becameDead);

    // A small copied tree keeps its subtree flat: each object in the order a switch visits them,
    // followed by its parts. A switch then reads the plan and everything it lists at once,
    // instead of following lists of parts and of children level by level (pooled shots are
    // switched hundreds of times a frame, each gone cold while parked).
    struct SwitchStep {
        void* what;              // the object, or for the steps after it, one of its parts
        std::uint32_t parts = 0; // an object's step: how many of its parts follow
        std::uint32_t end = 0;   // an object's step: the step past its subtree
    };
    static constexpr std::size_t kPlannedSteps = 64; // past this, a tree switches by walking it
    /// Makes this object's switch plan, or drops it when the tree is too large for one.
    void PlanSwitches();
    void AppendSwitchSteps(std::vector<SwitchStep>& plan) const;
    void SwitchByPlan(bool value, std::vector<Component*>& becameLive, std::vector<Component*>& becameDead);
    /// The parts or children of `from`'s object changed: the plans that list it (its own and
    /// its ancestors') are made again before their next use.
    static void StructureChanged(const Transform* from);
    /// Re-derives activeInHierarchy after a change of parent.
    void RefreshActiveInHierarchy();
    /// Notes whether the component at `index` handles contacts.
    void NoteContactHearer(std::size_t index);
    /// Whether a contact must be told to the component at `index`: those past the mask's width
    /// are always told.
    bool HearsContacts(std::size_t index) const {
        return index >= 32 || (contactHearers_ >> index & 1u) != 0;
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    bool planned_ = false;             // switches by switchPlan_
    bool planStale_ = false;           // the tree changed since switchPlan_ was made
    std::uint32_t contactHearers_ = 0; // bit per component, of the first 32, that handles contacts
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<SwitchStep> switchPlan_;
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::GetContactHandler() const {
    T* found = nullptr;
    for (std::size_t i = 0; i < components_.size() && !found; ++i)
        if (HearsContacts(i)) found = dynamic_cast<T*>(components_[i].get());
    POLY_VALIDATE(found == GetComponent<T>(), "GetContactHandler asked for a type that ignores contacts");
    return found;
}

// Inline: the passes over renderers and bodies ask every frame.
inline Transform& Component::transform() const {
    return gameObject_->transform();
}

inline Scene& Component::scene() const {
    return gameObject_->scene();
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

} // namespace engine

// Transform completes the hierarchy templates of GameObject and Component.
#include "engine/core/Transform.h"
