#pragma once
// One pooled particle effect.

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace polytank {

struct ParticlesValues {
    engine::GameObject* thisGO = nullptr;
    engine::Transform* thisTransform = nullptr;
    engine::ParticleSystem* thisParticle = nullptr;
    engine::ParticleSystem* flash = nullptr; // a second system on a child named "Flash", played with it
};

} // namespace polytank
