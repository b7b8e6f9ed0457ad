#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with cached world
// values. World position = parent position + parent rotation * (parent scale * local position).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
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

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// World scale (product of the local scales up the hierarchy).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec::forward; }
    Vector3 right() const { return rotation() * Vec::right; }
    Vector3 up() const { return rotation() * Vec::up; }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    /// Rotates by `degrees` about `axis`, given in local axes (Self) or world axes (World).
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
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

    /// Bumped whenever this transform's world placement may have changed.
    std::uint32_t version() const { return version_; }

protected:
    void Invalidate();
    /// Called after the local position was set directly or through the world position.
    virtual void LocalPositionChanged() {}
    /// Called after a re-parent; `worldPositionStays` tells whether the local placement was
    /// recomputed to keep the world placement (UI rectangles keep their anchored position when not).
    virtual void ParentChanged(bool /*worldPositionStays*/) { LocalPositionChanged(); }

private:
    friend class Scene;
    friend class GameObject;
    void UpdateWorld() const;

    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Vector3 worldPosition_{0.f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1.f};
    mutable bool dirty_ = true;
    std::uint32_t version_ = 0;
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
