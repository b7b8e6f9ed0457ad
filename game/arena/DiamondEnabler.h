#pragma once
// Gems only move and can be collected while on screen.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace polytank {

class DiamondLogic;

class DiamondEnabler : public engine::Component {
    POLY_COMPONENT(DiamondEnabler)
public:
    DiamondLogic* diamondLogic = nullptr;
    engine::Collider* thisCollider = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
