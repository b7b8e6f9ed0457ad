#include "engine/render/Frustum.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspectiveLH_NO(camera.fieldOfView * Mathf::Deg2Rad, aspect, camera.nearClipPlane,
                                 camera.farClipPlane);
}

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
}

Frustum Frustum::FromCamera(const Camera& camera, const RenderWorld& world) {
    float aspect = static_cast<float>(world.viewportWidth()) / static_cast<float>(world.viewportHeight());
    return FromMatrix(ProjectionMatrix(camera, aspect) * ViewMatrix(camera));
}

bool Frustum::Intersects(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : planes) {
        float s = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        float r = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (s + r < 0.f) return false;
    }
    return true;
}

} // namespace engine
