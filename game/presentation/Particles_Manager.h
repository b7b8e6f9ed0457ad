#pragma once
// Small pools of pre-placed particle effects: tank explosion (with its flash), shape burst, gem
// sparkle, and the spark of a shot stopping at a wall.

#include "game/presentation/ParticlesValues.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

class Particles_Manager : public engine::Component {
    POLY_COMPONENT(Particles_Manager)
public:
    std::vector<engine::GameObject*> LoseParticles;
    std::vector<engine::GameObject*> ShapeParticles;
    std::vector<engine::GameObject*> DiamondParticles;
    std::vector<engine::GameObject*> ImpactParticles;
    std::vector<ParticlesValues> LoseParticlesValues;
    std::vector<ParticlesValues> ShapeParticlesValues;
    std::vector<ParticlesValues> DiamondParticleValues;
    std::vector<ParticlesValues> ImpactParticleValues;

    void InitializeParticlesValues();
    void PlayLoseParticle(const engine::Vector3& position);
    void PlayShapeParticle(const engine::Vector3& position, engine::Color32 color);
    void PlayDiamondParticle(const engine::Vector3& position);
    /// A small spark in `color` where a shot ends against a wall.
    void PlayImpactParticle(const engine::Vector3& position, const engine::Color& color);

protected:
    void Awake() override;
};

} // namespace polytank
