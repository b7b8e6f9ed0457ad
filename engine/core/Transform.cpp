#include "engine/core/Transform.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
} // namespace

Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::Invalidate() {
    if (dirty_) return; // descendants of a dirty transform are dirty already
    dirty_ = true;
    ++version_;
    for (Transform* c : children_)
        c->Invalidate();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Invalidate();
    LocalPositionChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Invalidate();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_)
        SetLocalPosition(parent_->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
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

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    if (Vec::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    POLY_ASSERT(!newParent || !newParent->IsChildOf(*this), "cannot parent a transform under itself");
    POLY_ASSERT(!newParent || newParent->gameObject().isTemplate() == gameObject().isTemplate(),
                "templates and live objects do not mix in one hierarchy");
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false; // force the invalidation below to reach the whole subtree
    Invalidate();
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
        dirty_ = false;
        Invalidate();
    }
    ParentChanged(worldPositionStays);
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
