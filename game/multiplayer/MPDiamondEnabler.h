#pragma once
// A multiplayer diamond spins and collides only while on screen.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace polytank {

class MPDiamondLogic;

class MPDiamondEnabler : public engine::Component {
    POLY_COMPONENT(MPDiamondEnabler)
public:
    MPDiamondLogic* mpDiamondLogic = nullptr;
    engine::Collider* thisCollider = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

} // namespace polytank
