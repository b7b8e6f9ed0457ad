#pragma once
// Turns an object to face the main camera.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace polytank {

class LookCamera : public engine::Component {
    POLY_COMPONENT(LookCamera)
public:
    engine::Transform* thisTransform = nullptr;
    engine::Transform* target = nullptr; // the main camera

protected:
    void Awake() override;
    void Update() override;
};

} // namespace polytank
