#include "engine/render/Frustum.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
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

bool Frustum::IsFinite() const {
    for (const Vector4& p : planes)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w))
            return false;
    return true;
}

bool Frustum::CentreFootprint(float reach, float yLow, float yHigh, Vector2& outMin, Vector2& outMax) const {
    // A box passes Intersects() when, for every plane, its centre lies no further outside than
    // the box's reach along that plane's normal. So the centres that can pass form the view
    // volume with every plane pushed out by its largest reach, cut by the height slab. That
    // volume is the hull of its corners: every meeting point of three of its eight planes that
    // lies inside all of them.
    constexpr int kPlanes = 8;
    Vector4 p[kPlanes];
    for (int i = 0; i < 6; ++i) {
        const Vector4& q = planes[i];
        p[i] = Vector4(q.x, q.y, q.z, q.w + reach * (std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z)));
    }
    p[6] = Vector4(0.f, 1.f, 0.f, -yLow);
    p[7] = Vector4(0.f, -1.f, 0.f, yHigh);
    double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool any = false;
    for (int i = 0; i < kPlanes; ++i)
        for (int j = i + 1; j < kPlanes; ++j)
            for (int k = j + 1; k < kPlanes; ++k) {
                const glm::dvec3 ni(p[i]), nj(p[j]), nk(p[k]);
                const glm::dvec3 jk = glm::cross(nj, nk), ki = glm::cross(nk, ni), ij = glm::cross(ni, nj);
                const double det = glm::dot(ni, jk);
                const double scale = glm::length(ni) * glm::length(nj) * glm::length(nk);
                if (!(std::fabs(det) > 1e-9 * scale)) continue; // (near) parallel: no single point
                const glm::dvec3 v = -(double(p[i].w) * jk + double(p[j].w) * ki + double(p[k].w) * ij) / det;
                bool inside = true;
                for (int m = 0; m < kPlanes && inside; ++m) {
                    const glm::dvec3 nm(p[m]);
                    const double slack =
                        1e-5 * glm::length(nm) * (1.0 + std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z));
                    inside = glm::dot(nm, v) + double(p[m].w) >= -slack;
                }
                if (!inside) continue;
                if (!any) {
                    x0 = x1 = v.x;
                    z0 = z1 = v.z;
                    any = true;
                } else {
                    x0 = std::min(x0, v.x);
                    x1 = std::max(x1, v.x);
                    z0 = std::min(z0, v.z);
                    z1 = std::max(z1, v.z);
                }
            }
    if (!any || !std::isfinite(x0 + x1 + z0 + z1)) return false;
    // Rounding above is far below this margin, so no centre on the edge is lost.
    const double margin =
        1e-3 * (1.0 + std::max({std::fabs(x0), std::fabs(x1), std::fabs(z0), std::fabs(z1)}));
    outMin = Vector2(static_cast<float>(x0 - margin), static_cast<float>(z0 - margin));
    outMax = Vector2(static_cast<float>(x1 + margin), static_cast<float>(z1 + margin));
    return true;
}

} // namespace engine
