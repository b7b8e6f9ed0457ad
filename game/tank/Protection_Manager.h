#pragma once
// Shows the player's spawn protection: a particle effect and a label over the tank that fades
// out when protection ends.

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class TextMesh;
} // namespace engine

namespace polytank {

class Protection_Manager : public engine::Component {
    POLY_COMPONENT(Protection_Manager)
public:
    engine::ParticleSystem* neverDieParticle = nullptr;
    engine::TextMesh* neverDieText = nullptr; // label above the tank
    bool isProtected = false;

    void StartProtection();
    void StopProtection();
    void StopNeverDieTextAnimation();
    /// Fades the label to transparent over 0.5 s, then hides it.
    engine::Routine NeverDieTextAnimation_CR();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace polytank
