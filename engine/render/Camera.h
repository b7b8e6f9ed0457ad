#pragma once
// A perspective camera looking along its transform's forward axis.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Camera : public Component {
    POLY_COMPONENT(Camera)
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.80f, 0.84f, 0.88f, 1.f};

    /// Width over height of the view; set by the platform from the window (16:9 headless).
    float aspect() const;
    /// The camera tagged "MainCamera" in the current scene, or nullptr.
    static Camera* main();

    /// Screen position in pixels (origin bottom-left) and distance along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The point on the horizontal plane y = `planeY` under a screen position, false if the
    /// ray misses it.
    bool ScreenToPlane(const Vector2& screen, float planeY, Vector3& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int worldIndex_ = -1;
};

} // namespace engine
