#pragma once
// A tank's on-screen flag, which the tank's other components read to skip presentation work.

#include "engine/core/Component.h"

namespace polytank {

class AllReferencesManager;

class VisibilityManager : public engine::Component {
    POLY_COMPONENT(VisibilityManager)
public:
    AllReferencesManager* localReferencesManager = nullptr;
    bool isVisible = false; // true from the first time the tank is seen

    /// The tank left every camera's view.
    void BecameInvisible();
    /// The tank entered a camera's view.
    void BecameVisible();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
