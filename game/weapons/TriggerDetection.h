#pragma once
// Ram rules of a tank's body: deals body damage to what it rams, takes a fixed knock from
// shapes, and credits ram kills.

#include "engine/core/Component.h"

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
};

} // namespace polytank
