/*
 * Implements colour quantising and the quaternion helpers whose conventions the header sets. Euler
 * and ToEuler are a pair and must agree on the order Ry * Rx * Rz; changing one alone breaks the
 * round trip. RotateTowards builds on Angle and Slerp, and zero-length directions yield the
 * identity instead of NaN.
 */
#include "engine/math/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color32 Color32::From(const Color& c) {
    // Clamping first keeps the product within 0 to 255, so the narrowing cast cannot wrap; 0.5
    // gives 127.5, which rounds to 128.
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // The world's own axes (a spin about up, every frame) are unit length already: dividing by
    // their length of exactly one would give them back unchanged.
    const bool unitAxis = (axis.x == 0.f) + (axis.y == 0.f) + (axis.z == 0.f) == 2 &&
                          std::fabs(axis.x + axis.y + axis.z) == 1.f;
    Vector3 n = unitAxis ? axis : Vec::Normalized(axis);
    if (n == Vector3(0.f)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(q);
    // m[column][row]; the rotation is Ry * Rx * Rz.
    float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
    float x, y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same line and cannot be
    // told apart. The other branch sets roll to zero and gives yaw the whole turn: Euler(90, 30,
    // 10) comes back as (90, 20, 0).
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(Mathf::Clamp(-m12, -1.f, 1.f));
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        x = m12 < 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        // fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 can round to
        // exactly 360, which the last line turns into 0.
        float d = std::fmod(rad * Mathf::Rad2Deg, 360.f);
        if (d < 0) d += 360.f;
        return d >= 360.f ? 0.f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec::Normalized(forward);
    if (f == Vector3(0.f)) return Identity();
    Vector3 x = glm::cross(up, f);
    if (glm::dot(x, x) < 1e-12f) {
        // Up parallel to forward: any perpendicular axis will do.
        x = glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    x = glm::normalize(x);
    // This order gives a right-handed set of unit columns, which quat_cast needs to read a
    // rotation.
    Vector3 y = glm::cross(f, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, f)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped. The cutoff treats angles under about
    // 0.16 degrees as zero and keeps a dot rounded above 1 away from acos.
    float d = std::fabs(glm::dot(a, b));
    if (d > 1.f - 1e-6f) return 0.f;
    return std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero. Otherwise 90 degrees apart with a limit of 30 gives t = 1/3, and
    // Slerp clamps a negative t to 0.
    if (angle == 0.f) return to;
    float t = std::min(1.f, maxDegrees / angle);
    return Slerp(from, to, t);
}

} // namespace Quat
} // namespace engine
