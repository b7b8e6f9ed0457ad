/*
 * Switches objects and their subtrees on and off, and keeps the lists and flags that make this
 * cheap for pooled trees. A switch first changes the flags down the whole subtree, gathering the
 * affected components in two lists, and only then hands both lists to the scene. The subtree is
 * walked either by recursion through the transforms or along a flat plan, which visits the same
 * objects in the same order. Attaching a component marks the plans of the object and its ancestors
 * stale, and a stale plan is rebuilt at the next switch that uses it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool isTemplate, std::unique_ptr<Transform> t)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {
    transform_ = t.get();
    transform_->gameObject_ = this;
    // The transform becomes component 0. transform_ had to be taken first, because this move
    // leaves t empty.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    POLY_ASSERT(layer >= 0 && layer < 32, "layer out of range");
    if (layer_ == layer) return;
    layer_ = layer;
    // The physics world keeps the layer of each live collider beside its pose.
    scene_->physics().LayerChanged(*this);
}

// The scene is told last, when the component already knows its owner, is in the list and has its
// contact bit noted.
Component& GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    StructureChanged(transform_);
    NoteContactHearer(components_.size() - 1);
    scene_->OnComponentAttached(ref);
    return ref;
}

void GameObject::NoteContactHearer(std::size_t index) {
    // A shift by 32 or more would be undefined, so later components get no bit; HearsContacts
    // answers true for them instead. A handler at index 3 sets bit 0x8.
    if (index < 32 && (components_[index]->UsedHooks() & kHookTriggerEnter) != 0)
        contactHearers_ |= 1u << index;
}

void GameObject::FetchForSwitch(int level) const {
    // Past these sizes the tree is not a pooled shot: asking ahead would only crowd the cache.
    constexpr std::size_t kParts = 12, kChildren = 4;
    if (planned_ && !planStale_) {
        const SwitchStep* steps = switchPlan_.data();
        const std::size_t n = switchPlan_.size();
        if (level == 0) {
            // One request per 64 bytes: with 16-byte steps, a plan of 10 asks at steps 0, 4 and 8.
            for (std::size_t i = 0; i < n; i += 64 / sizeof(SwitchStep))
                __builtin_prefetch(steps + i);
        } else if (level == 1) {
            // This reads the plan itself, so it gains only if level 0 was asked for some time
            // before.
            for (std::size_t i = 0; i < n;) {
                const auto* o = static_cast<const GameObject*>(steps[i].what);
                __builtin_prefetch(&o->activeSelf_);
                for (std::size_t j = i + 1; j <= i + steps[i].parts; ++j)
                    __builtin_prefetch(steps[j].what);
                i += 1 + steps[i].parts;
            }
        }
        return;
    }
    if (components_.size() > kParts) return;
    const std::vector<Transform*>& children = transform_->children_;
    switch (level) {
    case 0:
        for (const auto& c : components_)
            __builtin_prefetch(c.get());
        __builtin_prefetch(&children);
        return;
    case 1:
        if (!children.empty() && children.size() <= kChildren) __builtin_prefetch(children.data());
        return;
    default:
        break;
    }
    if (children.size() > kChildren) return;
    for (const Transform* child : children) {
        const GameObject& o = *child->gameObject_;
        switch (level) {
        case 2:
            __builtin_prefetch(child);
            break;
        case 3:
            __builtin_prefetch(&o.activeSelf_);
            break;
        case 4:
            __builtin_prefetch(o.components_.data());
            __builtin_prefetch(&child->children_);
            break;
        default:
            if (o.components_.size() <= kParts)
                for (const auto& c : o.components_)
                    __builtin_prefetch(c.get());
            break;
        }
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (isTemplate_) return;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    if (isTemplate_) return;
    const Transform* p = transform_->parent();
    // A root has no parent to hide it, so its own flag decides alone.
    bool nowInHierarchy = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    // Under an inactive parent, a change of activeSelf_ ends here: it is remembered, but no
    // component is switched.
    if (nowInHierarchy == activeInHierarchy_) return;
    // Another switch may begin before OnActivationChanged returns, so each depth has its own pair
    // of lists: depth 0 uses 0 and 1, depth 1 uses 2 and 3. The depth must therefore drop only
    // after that call.
    int depth = scene_->activationDepth_++;
    std::vector<Component*>& live = scene_->Scratch(depth * 2);
    std::vector<Component*>& dead = scene_->Scratch(depth * 2 + 1);
    live.clear();
    dead.clear();
    SetActiveInHierarchy(nowInHierarchy, live, dead);
    scene_->OnActivationChanged(live, dead);
    --scene_->activationDepth_;
}

void GameObject::SetActiveInHierarchy(bool value, std::vector<Component*>& becameLive,
                                      std::vector<Component*>& becameDead) {
    if (activeInHierarchy_ == value) return;
    if (planned_) {
        if (planStale_) PlanSwitches();
        // Tested again because PlanSwitches clears planned_ when the tree has outgrown a plan; the
        // switch then goes on by recursion.
        if (planned_) {
            SwitchByPlan(value, becameLive, becameDead);
            return;
        }
    }
    // A pooled object's parts went cold while it was parked: asking for all of them first lets
    // their misses overlap instead of each waiting for the one before.
    for (const auto& c : components_)
        __builtin_prefetch(c.get());
    const std::vector<Transform*>& children = transform_->children_;
    for (const Transform* child : children)
        __builtin_prefetch(child);
    // The object goes before its children, so a parent's components precede its descendants' in
    // both lists.
    SwitchSelf(value, becameLive, becameDead);
    for (const Transform* child : children)
        __builtin_prefetch(&child->gameObject().activeSelf_);
    for (Transform* child : children)
        if (child->gameObject().activeSelf_)
            child->gameObject().SetActiveInHierarchy(value, becameLive, becameDead);
}

void GameObject::SwitchSelf(bool value, std::vector<Component*>& becameLive,
                            std::vector<Component*>& becameDead) {
    activeInHierarchy_ = value;
    for (auto& c : components_)
        SwitchPart(*c, value, becameLive, becameDead);
}

void GameObject::SwitchPart(Component& c, bool value, std::vector<Component*>& becameLive,
                            std::vector<Component*>& becameDead) {
    if (!c.registered_) return;
    if (value) {
        // Every registered component is listed, with no look at its own state, whereas the other
        // branch lists only those that were live. Routines are stopped there even on components
        // that were not live.
        becameLive.push_back(&c);
    } else {
        c.StopAllRoutines();
        if (c.live_) becameDead.push_back(&c);
    }
}

void GameObject::SwitchByPlan(bool value, std::vector<Component*>& becameLive,
                              std::vector<Component*>& becameDead) {
    const SwitchStep* steps = switchPlan_.data();
    const std::size_t n = switchPlan_.size();
    // The walk of the plan finds each object's step from the one before: its lines are asked
    // for first, so their misses overlap instead of following one another.
    for (std::size_t i = 0; i < n; i += 64 / sizeof(SwitchStep))
        __builtin_prefetch(steps + i);
    for (std::size_t i = 0; i < n;) {
        __builtin_prefetch(&static_cast<const GameObject*>(steps[i].what)->activeSelf_);
        for (std::size_t j = i + 1; j <= i + steps[i].parts; ++j)
            __builtin_prefetch(steps[j].what);
        i += 1 + steps[i].parts;
    }
    // The walk below is the recursion written out: an object switched off by itself, or already
    // as asked, keeps its subtree out of the switch (the root was checked by the caller).
    for (std::size_t i = 0; i < n;) {
        auto* o = static_cast<GameObject*>(steps[i].what);
        if (i != 0 && (!o->activeSelf_ || o->activeInHierarchy_ == value)) {
            // With a root of 2 parts at steps 0 to 2 and a child of 1 part at steps 3 and 4, a
            // child that is off moves i from 3 to its end, 5.
            i = steps[i].end;
            continue;
        }
        if constexpr (Assert::Validation) {
            POLY_ASSERT(o->components_.size() == steps[i].parts, "a switch plan outlived a change of parts");
            for (std::size_t k = 0; k < steps[i].parts; ++k)
                POLY_ASSERT(o->components_[k].get() == steps[i + 1 + k].what,
                            "a switch plan outlived a change");
        }
        o->activeInHierarchy_ = value;
        // The casts from void* must name the exact pointer types that AppendSwitchSteps stored,
        // GameObject* and Component*.
        for (std::size_t j = i + 1; j <= i + steps[i].parts; ++j)
            SwitchPart(*static_cast<Component*>(steps[j].what), value, becameLive, becameDead);
        i += 1 + steps[i].parts;
    }
}

void GameObject::PlanSwitches() {
    planStale_ = false;
    switchPlan_.clear();
    AppendSwitchSteps(switchPlan_);
    // Objects and parts both count: 64 steps keep the plan, 65 drop it.
    planned_ = switchPlan_.size() <= kPlannedSteps;
    if (!planned_) {
        switchPlan_.clear();
        // clear alone would keep the capacity of a plan no longer used.
        switchPlan_.shrink_to_fit();
    }
}

// Objects are listed whether active or not, so flipping activeSelf_ does not make a plan stale;
// SwitchByPlan reads the flags as it goes.
void GameObject::AppendSwitchSteps(std::vector<SwitchStep>& plan) const {
    // An index rather than a reference, since the pushes below may move the vector's storage.
    const std::size_t at = plan.size();
    plan.push_back({const_cast<GameObject*>(this), static_cast<std::uint32_t>(components_.size())});
    for (const auto& c : components_)
        plan.push_back({c.get()});
    for (const Transform* child : transform_->children_)
        child->gameObject_->AppendSwitchSteps(plan);
    // Known only once all descendants are appended. For a root of 2 parts with one child of 1
    // part, both objects get end 5.
    plan[at].end = static_cast<std::uint32_t>(plan.size());
}

void GameObject::StructureChanged(const Transform* from) {
    // The climb goes on past objects without a plan, because an ancestor further up may still have
    // one that lists this object. Only a flag is set, so several changes between two switches cost
    // one rebuild.
    for (const Transform* t = from; t; t = t->parent_)
        if (t->gameObject_->planned_) t->gameObject_->planStale_ = true;
}

} // namespace engine
