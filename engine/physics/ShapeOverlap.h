#pragma once
// Exact overlap tests between collider poses on the x-z plane. Touching counts as overlapping,
// so a shape resting exactly against another is in contact.

#include "engine/physics/Collider.h"

#include <cmath>

namespace engine::shape_overlap {

inline bool CircleCircle(const ColliderPose& a, const ColliderPose& b) {
    Vector2 d = b.center - a.center;
    float r = a.halfExtents.x + b.halfExtents.x;
    return d.x * d.x + d.y * d.y <= r * r;
}

inline bool CircleBox(const ColliderPose& circle, const ColliderPose& box) {
    Vector2 d = circle.center - box.center;
    // Into the box's own axes (the inverse of its yaw), then the nearest point of the box.
    float lx = box.cos * d.x - box.sin * d.y;
    float lz = box.sin * d.x + box.cos * d.y;
    float ex = lx - std::fmax(-box.halfExtents.x, std::fmin(lx, box.halfExtents.x));
    float ez = lz - std::fmax(-box.halfExtents.y, std::fmin(lz, box.halfExtents.y));
    float r = circle.halfExtents.x;
    return ex * ex + ez * ez <= r * r;
}

/// Separating axes: the two edge directions of each box.
inline bool BoxBox(const ColliderPose& a, const ColliderPose& b) {
    Vector2 d = b.center - a.center;
    const Vector2 ua(a.cos, -a.sin), va(a.sin, a.cos);
    const Vector2 ub(b.cos, -b.sin), vb(b.sin, b.cos);
    const float r00 = std::fabs(glm::dot(ua, ub)), r01 = std::fabs(glm::dot(ua, vb));
    const float r10 = std::fabs(glm::dot(va, ub)), r11 = std::fabs(glm::dot(va, vb));
    const float ahx = a.halfExtents.x, ahz = a.halfExtents.y;
    const float bhx = b.halfExtents.x, bhz = b.halfExtents.y;
    if (std::fabs(glm::dot(d, ua)) > ahx + bhx * r00 + bhz * r01) return false;
    if (std::fabs(glm::dot(d, va)) > ahz + bhx * r10 + bhz * r11) return false;
    if (std::fabs(glm::dot(d, ub)) > bhx + ahx * r00 + ahz * r10) return false;
    if (std::fabs(glm::dot(d, vb)) > bhz + ahx * r01 + ahz * r11) return false;
    return true;
}

inline bool Overlaps(const ColliderPose& a, const ColliderPose& b) {
    if (a.isBox) return b.isBox ? BoxBox(a, b) : CircleBox(b, a);
    return b.isBox ? CircleBox(a, b) : CircleCircle(a, b);
}

} // namespace engine::shape_overlap
