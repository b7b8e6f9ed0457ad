#pragma once
// Colliders on the x-z plane: circles and boxes (a box turns with its transform's yaw). Every
// contact the game uses is a trigger: when two colliders start to overlap, both objects get
// OnTriggerEnter once, after the physics step, provided at least one of them is a trigger,
// their layers collide and they do not belong to the same rigid body.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

class Rigidbody;

/// An axis-aligned rectangle on the x-z plane.
struct Rect2D {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool Overlaps(const Rect2D& o) const {
        return minX <= o.maxX && o.minX <= maxX && minZ <= o.maxZ && o.minZ <= maxZ;
    }
};

/// A collider's placement on the plane as the physics world last saw it.
struct ColliderPose {
    Vector2 center{0.f};      // world x, z
    Vector2 halfExtents{0.f}; // box half sizes along its own axes; radius in x (and z) for circles
    // Box yaw: the box's local x axis points along world (cos, -sin) and its local z axis along
    // (sin, cos), in (x, z); so a positive yaw turns +z towards +x, as transforms do.
    float cos = 1.f, sin = 0.f;
    Rect2D bounds;      // world rectangle enclosing the shape
    bool isBox = false; // else a circle
};

class Collider : public Component {
    // Laid out by use: the ancestors cache, read only when the body cache is checked the long
    // way, comes first; what the physics step reads (the body cache, for colliders whose shapes
    // touch) sits together at the end. The step keeps its own copies of the rest.
    static constexpr int kCachedPath = 6; // ancestors remembered to validate the body cache
    mutable const Transform* cachedPath_[kCachedPath] = {};

public:
    enum class Shape { Circle, Box };

    Collider() = default;
    /// Copies the authored state (trigger flag, offset); registration and caches start afresh.
    Collider(const Collider& other)
        : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

    virtual Shape shape() const = 0;
    /// Whether contacts with this collider are reported (a pair needs one trigger). Set through
    /// the setter, so that the physics world hears of a change.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Offset in local axes, scaled by the transform. The physics world keeps its own copy of
    /// this and of the size, so changes go through the setters.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    /// The rigid body this collider belongs to: its own object's or the nearest ancestor's.
    /// Cached; adding or destroying a body anywhere, or re-parenting on the way up, refreshes it.
    Rigidbody* attachedRigidbody() const {
        // The usual case, a body on the collider's own object, has no ancestors to check.
        if (cacheValid_ && cachedPathLength_ == 0 && cachedBody_ &&
            cachedEpoch_ == Rigidbody::existenceEpoch_)
            return cachedBody_;
        return FindAttachedRigidbody();
    }
    /// The size values MakePose takes: a circle's radius in x, or a box's size.
    inline Vector3 sizeValues() const;
    /// Placement computed from the transform now (not the physics world's copy).
    ColliderPose ComputePose() const;

protected:
    /// Tells the physics world of a changed offset, size or trigger flag while this collider is live.
    void ValuesChanged();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Rigidbody* FindAttachedRigidbody() const;

    // attachedRigidbody cache: the body found, the ancestors walked to find it (cachedPath_,
    // own parent first) and the body-existence epoch it was found in.
    mutable int cachedPathLength_ = 0;
    mutable std::uint32_t cachedEpoch_ = 0;
    mutable Rigidbody* cachedBody_ = nullptr;
    int worldIndex_ = -1;
    mutable bool cacheValid_ = false;
    bool isTrigger_ = true;
    Vector3 center_{0.f};
};

class CircleCollider : public Collider {
    POLY_COMPONENT(CircleCollider)
public:
    Shape shape() const override { return Shape::Circle; }
    /// Scaled by the larger of the transform's x and z scales.
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
    POLY_COMPONENT(BoxCollider)
public:
    Shape shape() const override { return Shape::Box; }
    /// x and z used, scaled by the transform.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 size_{1.f};
};

/// What a collider's pose is made of besides its world position: the offset turned and scaled
/// into the world, and the half extents of its bounds. Both hold while the world rotation and
/// scale do, so a collider that only moves is placed again by a few additions (MovePose).
struct PoseTurn {
    // Added to the world position when the local offset is not zero (only x and z place a pose).
    float offsetX = 0.f, offsetZ = 0.f;
    float extentX = 0.f, extentZ = 0.f;
};

/// The pose of a collider of `kind` with local offset `center` and `size` (a circle's radius in
/// x) whose transform is at world position `c`, rotation `q` and scale `scale`; `turn` gets what
/// MovePose needs to place it again while rotation and scale stay.
inline void MakePose(ColliderPose& pose, PoseTurn& turn, Collider::Shape kind, const Vector3& center,
                     const Vector3& size, Vector3 c, const Quaternion& q, const Vector3& scale) {
    if (center.x != 0.f || center.y != 0.f || center.z != 0.f) {
        const Vector3 offset = q * (scale * center);
        c += offset;
        turn.offsetX = offset.x;
        turn.offsetZ = offset.z;
    }
    pose.center = Vector2(c.x, c.z);
    if (kind == Collider::Shape::Circle) {
        const float sx = std::fabs(scale.x), sz = std::fabs(scale.z);
        const float r = std::fabs(size.x) * (sx > sz ? sx : sz);
        pose.halfExtents = Vector2(r, r);
        pose.cos = 1.f;
        pose.sin = 0.f;
        pose.bounds = {c.x - r, c.z - r, c.x + r, c.z + r};
        pose.isBox = false;
        turn.extentX = r;
        turn.extentZ = r;
        return;
    }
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
    turn.extentX = ex;
    turn.extentZ = ez;
}

/// MakePose for a transform that only moved to `c` since `pose` and `turn` were made: the same
/// operations on the same values, so the same bits.
inline void MovePose(ColliderPose& pose, const PoseTurn& turn, bool offCentre, Vector3 c) {
    if (offCentre) {
        c.x += turn.offsetX;
        c.z += turn.offsetZ;
    }
    pose.center = Vector2(c.x, c.z);
    pose.bounds = {c.x - turn.extentX, c.z - turn.extentZ, c.x + turn.extentX, c.z + turn.extentZ};
}

inline Vector3 Collider::sizeValues() const {
    if (shape() == Shape::Circle)
        return Vector3(static_cast<const CircleCollider*>(this)->radius(), 0.f, 0.f);
    return static_cast<const BoxCollider*>(this)->size();
}

} // namespace engine
