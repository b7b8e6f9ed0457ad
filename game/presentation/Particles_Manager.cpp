#include "game/presentation/Particles_Manager.h"

namespace polytank {

void Particles_Manager::Awake() {
    InitializeParticlesValues();
}

void Particles_Manager::InitializeParticlesValues() {
    // Filled in with the particles feature.
}

void Particles_Manager::PlayLoseParticle(const engine::Vector3&) {
    // Filled in with the particles feature.
}

void Particles_Manager::PlayShapeParticle(const engine::Vector3&, engine::Color32) {
    // Filled in with the particles feature.
}

void Particles_Manager::PlayDiamondParticle(const engine::Vector3&) {
    // Filled in with the particles feature.
}

} // namespace polytank
