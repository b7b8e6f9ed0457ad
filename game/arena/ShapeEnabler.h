/*
 * Declares the link between a shape's visibility callbacks and the three parts they act on; each
 * link may be null, and the callbacks then skip that part.
 */
#pragma once
// Shapes only move and collide while on screen.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace polytank {

class ShapeLogic;
class ShapeTakeDamage;

class ShapeEnabler : public engine::Component {
    POLY_COMPONENT(ShapeEnabler)
public:
    ShapeLogic* shapeLogic = nullptr;
    ShapeTakeDamage* shapeTakeDamage = nullptr;
    engine::Collider* thisCollider = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
