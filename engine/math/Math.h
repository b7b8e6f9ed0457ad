#pragma once
// Vector, rotation and colour types of the engine, with the conventions the game code assumes:
// y is up, the ground is the x-z plane, +z is forward (screen up in the top-down view) and a
// positive yaw turns +z towards +x (clockwise seen from above), as in left-handed engines.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

/// Colour with float channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
};

/// Colour with 8-bit channels, as stored by authored data.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color32&, const Color32&) = default;

    /// Rounds each channel to the nearest 8-bit value.
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
/// Interpolates with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
} // namespace Mathf

/// Vector helpers named as the game code expects them.
namespace Vec {
inline float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return std::sqrt(glm::dot(a - b, a - b));
}
/// Unit vector, or zero for a vector too short to normalise (never NaN).
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.f);
}
inline Vector2 Normalized(const Vector2& v) {
    float m = std::sqrt(glm::dot(v, v));
    return m > 1e-5f ? v / m : Vector2(0.f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
}
inline Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
} // namespace Vec

/// Rotation helpers with the engine's conventions (angles in degrees).
namespace Quat {
inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}
/// Rotation of `degrees` about `axis` (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Euler angles applied z, then x, then y (so a pure yaw is Euler(0, yaw, 0)).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
/// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
/// Identity for a zero forward vector.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::up);
/// Angle between two rotations in degrees, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
/// Rotates `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}
} // namespace Quat

} // namespace engine
