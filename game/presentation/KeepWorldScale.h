#pragma once
// Holds an object at one size in the world whatever its parent's scale, so a label over a tank
// that grows with its level stays the same size as the labels over every other tank.

#include "engine/core/Component.h"

namespace polytank {

class KeepWorldScale : public engine::Component {
    POLY_COMPONENT(KeepWorldScale)
public:
    float worldScale = 1.f; // the object's uniform scale in the world

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};

} // namespace polytank
