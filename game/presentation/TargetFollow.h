#pragma once
// Keeps an object over a target at a fixed height.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace polytank {

class TargetFollow : public engine::Component {
    POLY_COMPONENT(TargetFollow)
public:
    engine::Transform* thisTransform = nullptr;
    engine::Vector3 StartPosition{0.f};
    engine::Transform* target = nullptr;
    bool breakParent = false; // detach from the parent at creation

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace polytank
