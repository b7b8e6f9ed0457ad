#pragma once
// A multiplayer shape spins and collides only while on screen, and shows its health bar there
// when it is hurt.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace polytank {

class MPShapeLogic;
class MPShapeTakeDamage;

class MPShapeEnabler : public engine::Component {
    POLY_COMPONENT(MPShapeEnabler)
public:
    MPShapeLogic* shapeLogic = nullptr;
    MPShapeTakeDamage* shapeTakeDamage = nullptr;
    engine::Collider* thisCollider = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
