#pragma once
// The main camera trails the player's tank at a fixed offset with a dead zone and exponential
// smoothing, and eases its field of view to the player's class.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace polytank {

class SmoothCameraFollow : public engine::Component {
    POLY_COMPONENT(SmoothCameraFollow)
public:
    engine::Camera* mainCamera = nullptr;
    engine::Transform* thisTransform = nullptr;
    engine::Transform* playerTr = nullptr; // the tank being followed
    engine::Vector3 StartDistance{0.f};    // offset from the followed tank
    engine::Vector3 StartPos{0.f};         // camera position at creation
    float startView = 60;                  // field of view at creation, degrees
    float offset = 0.5f;                   // dead-zone radius, world units
    float smoothLerp = 5;                  // follow rate, per second

    void ResetPosition();
    /// Starts following `player` at the camera's current height, 20 units towards -z.
    void SetPlayer(engine::Transform* player);
    /// Eases the field of view to `targetValue` over 0.3 s.
    void IncreaseFieldOfView(float targetValue);
    engine::Routine IncreaseFieldOfView_CR(float targetValue);
    void ResetFieldOfView();

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace polytank
