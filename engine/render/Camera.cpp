/*
 * Registers a camera with its scene's render world while enabled, and converts between world
 * positions and window pixels. Both conversions rebuild projection times view from the current
 * transform and viewport size; ScreenToPlane applies the inverse of the matrix that
 * WorldToScreenPoint uses.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::OnEnable() {
    scene().render().Add(*this);
}

void Camera::OnDisable() {
    scene().render().Remove(*this);
}

float Camera::aspect() const {
    const RenderWorld& w = scene().render();
    return static_cast<float>(w.viewportWidth()) / static_cast<float>(w.viewportHeight());
}

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    for (Camera* c : s->render().cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const RenderWorld& w = scene().render();
    glm::mat4 vp = ProjectionMatrix(*this, aspect()) * ViewMatrix(*this);
    Vector4 clip = vp * Vector4(world, 1.f);
    // A point level with the camera has w near 0 and can't be divided, so it yields zeros. Points
    // behind pass through with a negative z.
    if (std::fabs(clip.w) < 1e-6f) return {0.f, 0.f, 0.f};
    Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(w.viewportWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(w.viewportHeight()), clip.w};
}

bool Camera::ScreenToPlane(const Vector2& screen, float planeY, Vector3& out) const {
    const RenderWorld& w = scene().render();
    glm::mat4 inv = glm::inverse(ProjectionMatrix(*this, aspect()) * ViewMatrix(*this));
    float nx = screen.x / static_cast<float>(w.viewportWidth()) * 2.f - 1.f;
    float ny = screen.y / static_cast<float>(w.viewportHeight()) * 2.f - 1.f;
    Vector4 a = inv * Vector4(nx, ny, -1.f, 1.f);
    Vector4 b = inv * Vector4(nx, ny, 1.f, 1.f);
    Vector3 p0 = Vector3(a) / a.w, p1 = Vector3(b) / b.w;
    Vector3 d = p1 - p0;
    if (std::fabs(d.y) < 1e-6f) return false;
    float t = (planeY - p0.y) / d.y;
    // Refuses crossings before the near plane and leaves `out` untouched; t above 1, past the far
    // plane, still counts.
    if (t < 0.f) return false;
    out = p0 + d * t;
    return true;
}

} // namespace engine
