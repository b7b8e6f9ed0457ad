#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    const Transform& self = transform();
    if (cacheValid_ && cachedEpoch_ == Rigidbody::existenceEpoch_) {
        // Same bodies exist as when cached; the answer holds while the walked ancestors are
        // still the same (with no body, up to a root that is still a root).
        const Transform* t = &self;
        bool same = true;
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
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    const Vector3 c = t.position() + rotation * (scale * center);
    ColliderPose pose;
    pose.center = Vector2(c.x, c.z);
    if (shape() == Shape::Circle) {
        const float r = std::fabs(static_cast<const CircleCollider*>(this)->radius) *
                        std::fmax(std::fabs(scale.x), std::fabs(scale.z));
        pose.halfExtents = Vector2(r, r);
        pose.bounds = {c.x - r, c.z - r, c.x + r, c.z + r};
        return pose;
    }
    const Vector3 size = static_cast<const BoxCollider*>(this)->size;
    const float hx = 0.5f * std::fabs(size.x * scale.x), hz = 0.5f * std::fabs(size.z * scale.z);
    // The world yaw, read from where the local x axis points on the plane (or, for a box
    // tipped so that axis stands upright, from the local z axis).
    Vector3 axis = rotation * Vec::right;
    float ux = axis.x, uz = axis.z;
    if (ux * ux + uz * uz < 1e-8f) {
        const Vector3 fwd = rotation * Vec::forward;
        ux = fwd.z;
        uz = -fwd.x;
    }
    const float len = std::sqrt(ux * ux + uz * uz);
    pose.isBox = true;
    pose.halfExtents = Vector2(hx, hz);
    pose.cos = ux / len;
    pose.sin = -uz / len;
    const float ex = hx * std::fabs(pose.cos) + hz * std::fabs(pose.sin);
    const float ez = hx * std::fabs(pose.sin) + hz * std::fabs(pose.cos);
    pose.bounds = {c.x - ex, c.z - ez, c.x + ex, c.z + ez};
    return pose;
}

void Collider::OnEnable() {
    scene().physics().Add(*this);
}
void Collider::OnDisable() {
    scene().physics().Remove(*this);
}

} // namespace engine
