#pragma once
// Forwards the visibility of another renderer of a tank to the tank's VisibilityManager.

#include "engine/core/Component.h"

namespace polytank {

class AllReferencesManager;

class ToggleVisible : public engine::Component {
    POLY_COMPONENT(ToggleVisible)
public:
    AllReferencesManager* localReferencesManager = nullptr; // hub three levels up

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
