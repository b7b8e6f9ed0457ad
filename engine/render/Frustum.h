#pragma once
// The six planes of a camera's view volume, for box tests.

#include "engine/math/Math.h"

#include <glm/mat4x4.hpp>

namespace engine {

class Camera;
class RenderWorld;

struct Frustum {
    Vector4 planes[6]; // inward normals in xyz, offset in w

    static Frustum FromMatrix(const glm::mat4& viewProjection);
    static Frustum FromCamera(const Camera& camera, const RenderWorld& world);
    /// Whether an axis-aligned box (centre, half extents) is at least partly inside.
    bool Intersects(const Vector3& center, const Vector3& extents) const;
    /// Whether every plane is made of finite numbers.
    bool IsFinite() const;
    /// The x-z rectangle holding the centre of every box with half extents up to `reach` on
    /// each axis, centred at a height within [yLow, yHigh], that Intersects() could accept.
    /// False when there is none (or the view is degenerate); the rectangle is a little
    /// generous, never short.
    bool CentreFootprint(float reach, float yLow, float yHigh, Vector2& min, Vector2& max) const;
};

/// View and projection of a camera in the engine's left-handed convention (+z forward).
glm::mat4 ViewMatrix(const Camera& camera);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

} // namespace engine
