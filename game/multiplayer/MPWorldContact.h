#pragma once
// Hears what touches a multiplayer shape or diamond and tells the world mirror about the local
// player's part in it: a hit by its bullet, drone or body on a shape, a touch of its body or
// bullet on a diamond. A bullet pays its penetration for the shape as it does in single-player.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace polytank {

class MPDiamondLogic;
class MPShapeTakeDamage;
class MPWorldMirror;

class MPWorldContact : public engine::Component {
    POLY_COMPONENT(MPWorldContact)
public:
    MPShapeTakeDamage* shape = nullptr; // set on a shape
    MPDiamondLogic* diamond = nullptr;  // set on a diamond
    MPWorldMirror* mirror = nullptr;    // found by the tag "MPWorldMirror" when not set

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace polytank
