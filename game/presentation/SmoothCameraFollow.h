#pragma once
// The main camera trails the player's tank at a fixed offset with a dead zone and exponential
// smoothing, and eases its field of view to the player's class. The class's view is the one a
// 16:9 screen shows; other shapes of screen get the view that covers the same ground area, so
// a phone held upright sees about as much of the arena as one held sideways. A short shake
// can be laid over the follow (a death nearby).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>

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
    float classView = 60;                  // the class's field of view on a 16:9 screen, degrees
    static constexpr float referenceAspect = 16.f / 9.f;

    /// The vertical field of view (degrees) with which a camera `height` above the ground,
    /// looking down at `pitch` degrees, sees at `aspect` (width over height) as much ground as
    /// `view` shows at 16:9.
    static float FieldOfViewForAspect(float view, float aspect, float height, float pitch);
    /// Ground area (square world units) such a camera sees; rays above the horizon are cut at
    /// 400 units.
    static float GroundInView(float view, float aspect, float height, float pitch);
    /// Shakes the camera by up to `amplitude` world units, dying away over `seconds`.
    void Shake(float amplitude, float seconds);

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

private:
    engine::Vector3 followPosition_{0.f}; // where the follow alone puts the camera
    float shakeAmplitude_ = 0.f, shakeSeconds_ = 0.f, shakeLeft_ = 0.f;
    std::uint32_t shakeSeed_ = 0x2545F491u;
    // The last answer of FieldOfViewForAspect and what it was asked, so it is solved again only
    // when the class's view or the screen's shape changes.
    float solvedFor_[2] = {-1.f, -1.f};
    float solvedView_ = 60.f;
    float ViewForScreen();
};

} // namespace polytank
