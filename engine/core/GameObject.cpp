#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool isTemplate, std::unique_ptr<Transform> t)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {
    transform_ = t.get();
    transform_->gameObject_ = this;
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

Component& GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    NoteContactHearer(components_.size() - 1);
    scene_->OnComponentAttached(ref);
    return ref;
}

void GameObject::NoteContactHearer(std::size_t index) {
    if (index < 32 && (components_[index]->UsedHooks() & kHookTriggerEnter) != 0)
        contactHearers_ |= 1u << index;
}

void GameObject::FetchForSwitch(int level) const {
    // Past these sizes the tree is not a pooled shot: asking ahead would only crowd the cache.
    constexpr std::size_t kParts = 12, kChildren = 4;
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
    bool nowInHierarchy = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    if (nowInHierarchy == activeInHierarchy_) return;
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
    activeInHierarchy_ = value;
    // A pooled object's parts went cold while it was parked: asking for all of them first lets
    // their misses overlap instead of each waiting for the one before.
    for (const auto& c : components_)
        __builtin_prefetch(c.get());
    const std::vector<Transform*>& children = transform_->children_;
    for (const Transform* child : children)
        __builtin_prefetch(child);
    for (auto& c : components_) {
        if (!c->registered_) continue;
        if (value) {
            becameLive.push_back(c.get());
        } else {
            c->StopAllRoutines();
            if (c->live_) becameDead.push_back(c.get());
        }
    }
    for (const Transform* child : children)
        __builtin_prefetch(&child->gameObject().activeSelf_);
    for (Transform* child : children)
        if (child->gameObject().activeSelf_)
            child->gameObject().SetActiveInHierarchy(value, becameLive, becameDead);
}

} // namespace engine
