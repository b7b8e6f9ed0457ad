#pragma once
// Turns a skin accessory with the tank's aim.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace polytank {

class AllReferencesManager;

class ParrotMovement : public engine::Component {
    POLY_COMPONENT(ParrotMovement)
public:
    AllReferencesManager* localReferencesManager = nullptr; // hub five levels up
    engine::Transform* thisTr = nullptr;

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace polytank
