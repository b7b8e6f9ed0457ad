#pragma once
// Points a UI element at a target when enabled.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace polytank {

class LookAtTargetUi : public engine::Component {
    POLY_COMPONENT(LookAtTargetUi)
public:
    engine::RectTransform* thisRect = nullptr;
    engine::Transform* target = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace polytank
