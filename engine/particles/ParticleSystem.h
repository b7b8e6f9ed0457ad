#pragma once
// A CPU particle system: bursts and a steady rate of particles that move, shrink and fade over
// their lifetime, drawn as billboards. Capacity is fixed, so playing never allocates.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class ParticleSystem : public Component {
    POLY_COMPONENT(ParticleSystem)
public:
    struct MainModule {
        float duration = 1.f;          // seconds of emission per play
        bool loop = false;
        bool playOnAwake = false;
        float startLifetime = 0.8f;    // seconds
        float startLifetimeRandom = 0.3f;
        float startSpeed = 6.f;        // units per second
        float startSpeedRandom = 3.f;
        float startSize = 0.5f;        // world units
        float endSizeFactor = 0.1f;    // size at death relative to the start size
        Color startColor = Color::white();
        float gravity = 0.f;           // units per second^2, downwards
        float drag = 1.5f;             // per second
    } main;
    int burstCount = 20;        // particles emitted at once when played
    float rateOverTime = 0.f;   // particles per second while emitting
    float shapeRadius = 0.3f;   // emission sphere
    bool flatOnGround = true;   // velocities on the x-z plane only
    int maxParticles = 64;

    void Play();
    /// Stops emitting; with `clear` also removes the living particles.
    void Stop(bool clear = false);
    void Clear();
    /// Still emitting or still showing particles.
    bool IsAlive() const;
    bool isPlaying() const { return emitting_; }
    int particleCount() const { return static_cast<int>(count_); }

    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    const Particle* particles() const { return pool_.data(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Emit(int n);
    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    bool emitting_ = false;
    float emitTime_ = 0.f;
    float rateAccumulator_ = 0.f;
};

} // namespace engine
