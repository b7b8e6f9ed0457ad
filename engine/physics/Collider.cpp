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
    Vector3 scale, c;
    Quaternion q;
    gameObject().transform().GetWorld(c, q, scale);
    if (center.x != 0.f || center.y != 0.f || center.z != 0.f) c += q * (scale * center);
    ColliderPose pose;
    pose.center = Vector2(c.x, c.z);
    if (shape() == Shape::Circle) {
        const float sx = std::fabs(scale.x), sz = std::fabs(scale.z);
        const float r = std::fabs(static_cast<const CircleCollider*>(this)->radius) * (sx > sz ? sx : sz);
        pose.halfExtents = Vector2(r, r);
        pose.bounds = {c.x - r, c.z - r, c.x + r, c.z + r};
        return pose;
    }
    const Vector3& size = static_cast<const BoxCollider*>(this)->size;
    const float hx = 0.5f * std::fabs(size.x * scale.x), hz = 0.5f * std::fabs(size.z * scale.z);
    // The world yaw, read from where the local x axis points on the plane (the first column
    // of the rotation), or for a box tipped so that axis stands upright, from the local z axis.
    float ux = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    float uz = 2.f * (q.x * q.z - q.w * q.y);
    if (ux * ux + uz * uz < 1e-8f) {
        const float fx = 2.f * (q.x * q.z + q.w * q.y), fz = 1.f - 2.f * (q.x * q.x + q.y * q.y);
        ux = fz;
        uz = -fx;
    }
    const float inv = 1.f / std::sqrt(ux * ux + uz * uz);
    pose.isBox = true;
    pose.halfExtents = Vector2(hx, hz);
    pose.cos = ux * inv;
    pose.sin = -uz * inv;
    const float ac = std::fabs(pose.cos), as = std::fabs(pose.sin);
    const float ex = hx * ac + hz * as, ez = hx * as + hz * ac;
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
