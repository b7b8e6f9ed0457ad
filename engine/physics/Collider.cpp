/*
 * Finds the rigid body a collider belongs to, computes its pose on demand and keeps the scene's
 * physics world informed. Enabling registers the collider and disabling removes it, while the
 * setters store the new value before calling ValuesChanged. The body lookup climbs the transform
 * parents and caches its answer, stamped with Rigidbody's existence epoch.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::FindAttachedRigidbody() const {
    const Transform& self = transform();
    if (cacheValid_ && cachedEpoch_ == Rigidbody::existenceEpoch_) {
        // Same bodies exist as when cached; the answer holds while the walked ancestors are
        // still the same (with no body, up to a root that is still a root).
        const Transform* t = &self;
        bool same = true;
        // A null parent never equals a remembered ancestor, so the loop ends before following it.
        for (int i = 0; i < cachedPathLength_ && same; ++i) {
            t = t->parent();
            same = t == cachedPath_[i];
        }
        if (same && (cachedBody_ || t->parent() == nullptr)) return cachedBody_;
    }
    cachedBody_ = nullptr;
    cachedPathLength_ = 0;
    cacheValid_ = true;
    for (const Transform* t = &self; t; t = t->parent()) {
        // The collider's own transform is not recorded, so a body found there leaves the length at
        // 0, the case attachedRigidbody() answers inline. A body on the seventh ancestor is still
        // found, but not cached.
        if (t != &self) {
            if (cachedPathLength_ < kCachedPath)
                cachedPath_[cachedPathLength_++] = t;
            else
                cacheValid_ = false; // too deep to validate cheaply: look it up every time
        }
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) {
            cachedBody_ = rb;
            break;
        }
    }
    cachedEpoch_ = Rigidbody::existenceEpoch_;
    return cachedBody_;
}

ColliderPose Collider::ComputePose() const {
    ColliderPose pose;
    // MakePose has to fill this, but only MovePose would use it, so it is dropped here.
    PoseTurn turn;
    Vector3 position, scale;
    Quaternion rotation;
    transform().GetWorld(position, rotation, scale);
    MakePose(pose, turn, shape(), center_, sizeValues(), position, rotation, scale);
    return pose;
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ValuesChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ValuesChanged();
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ValuesChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ValuesChanged();
}

void Collider::ValuesChanged() {
    // The index starts at -1; until it is set, a new value is just stored.
    if (worldIndex_ >= 0) scene().physics().ValuesChanged(*this);
}

void Collider::OnEnable() {
    scene().physics().Add(*this);
}
void Collider::OnDisable() {
    scene().physics().Remove(*this);
}

} // namespace engine
