#pragma once
// Ram rules of a tank's body: deals body damage to what it rams, takes a fixed knock from
// shapes, and credits ram kills.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
}

namespace polytank {

class AllReferencesManager;

class TriggerDetection : public engine::Component {
    POLY_COMPONENT(TriggerDetection)
public:
    AllReferencesManager* localReferencesManager = nullptr;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void RamShape(engine::Collider& other);
    void RamEnemy(engine::Collider& other);
    void RamPlayer();
    /// The rate-limited impact sound, for the human player's tank only.
    void PlayImpact();
    /// This tank's own death (player or bot).
    void Die();
    engine::Vector3 TankPosition() const;
};

} // namespace polytank
