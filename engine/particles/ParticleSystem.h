#pragma once
// A CPU particle system: bursts and a steady rate of particles that move, shrink and fade over
// their lifetime, drawn as billboards. Capacity is fixed, so playing never allocates.
// Particles live in world space (they stay where they were emitted when the object moves) and
// draw from a generator of their own, seeded from the scene's seed, so effects never change
// the game's random sequence.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem : public Component {
    POLY_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    /// Copies the authored settings; particles, play state and registration are not copied.
    ParticleSystem(const ParticleSystem& other);

    struct MainModule {
        float duration = 1.f;             // seconds of emission per play
        bool loop = false;                // emission restarts (with its burst) after each duration
        bool playOnAwake = false;         // plays whenever the object becomes active
        float startLifetime = 0.8f;       // seconds
        float startLifetimeRandom = 0.3f; // +- seconds
        float startSpeed = 6.f;           // units per second
        float startSpeedRandom = 3.f;     // +- units per second
        float startSize = 0.5f;           // world units
        float endSizeFactor = 0.1f;       // size at death relative to the start size
        Color startColor = Color::white();
        float gravity = 0.f; // units per second^2, downwards
        float drag = 1.5f;   // fraction of speed lost per second
    } main;
    int burstCount = 20;      // particles emitted at once when played
    float rateOverTime = 0.f; // particles per second while emitting
    float shapeRadius = 0.3f; // emission sphere
    bool flatOnGround = true; // velocities on the x-z plane only
    int maxParticles = 64;    // capacity; emission beyond it is dropped

    /// Starts emitting from the beginning: the burst now, then the rate for `main.duration`.
    void Play();
    /// Stops emitting; with `clear` also removes the living particles.
    void Stop(bool clear = false);
    void Clear();
    /// Still emitting or still showing particles.
    bool IsAlive() const;
    bool isPlaying() const { return emitting_; }
    int particleCount() const { return static_cast<int>(count_); }
    /// Particles the pool holds without allocating.
    int capacity() const { return static_cast<int>(pool_.size()); }

    struct Particle {
        Vector3 position, velocity; // world units, units per second
        float age, lifetime, size;  // seconds, seconds, world units at birth
        Color color;
    };
    /// The living particles, particleCount() of them.
    const Particle* particles() const { return pool_.data(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    void Emit(int n);
    void EnsureCapacity();
    float NextFloat(); // uniform in [0, 1)
    float NextSigned() { return NextFloat() * 2.f - 1.f; }

    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    bool emitting_ = false;
    float emitTime_ = 0.f;        // seconds into the current emission cycle
    float rateAccumulator_ = 0.f; // fractional particles owed by the rate
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    int worldIndex_ = -1;
};

} // namespace engine
