#pragma once
// Three small pools of pre-placed particle effects: tank explosion, shape burst, gem sparkle.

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
    std::vector<ParticlesValues> LoseParticlesValues;
    std::vector<ParticlesValues> ShapeParticlesValues;
    std::vector<ParticlesValues> DiamondParticleValues;

    void InitializeParticlesValues();
    void PlayLoseParticle(const engine::Vector3& position);
    void PlayShapeParticle(const engine::Vector3& position, engine::Color32 color);
    void PlayDiamondParticle(const engine::Vector3& position);

protected:
    void Awake() override;
};

} // namespace polytank
