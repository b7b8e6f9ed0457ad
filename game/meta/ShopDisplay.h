#pragma once
// Shows the display tank while a shop screen is open: it stands in front of the camera beside
// the shop's card (left of it on a wide screen, above it on a tall one) and turns slowly, so
// its preview turret sprays its harmless shots around.

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace polytank {

class ShopDisplay : public engine::Component {
    POLY_COMPONENT(ShopDisplay)
public:
    engine::GameObject* shopPlayer = nullptr; // the display tank
    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> shopPanels; // the tank shows while one of these is on
    float distance = 13.f;                       // in front of the camera, world units
    float turnSpeed = 40.f;                      // degrees per second
    float tilt = 55.f;                           // degrees its top leans towards the camera

    /// Where the tank stands in the camera's axes for a screen of this shape.
    static engine::Vector3 Placement(float aspect, float verticalFovDegrees, float distance);

protected:
    void LateUpdate() override;

private:
    float yaw_ = 30.f;
};

} // namespace polytank
