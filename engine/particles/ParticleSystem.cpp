/*
 * Simulates particles in a pool whose first count_ entries are the living ones, in no lasting
 * order. Play and Update call Emit, which appends to that range; Update then ages, removes and
 * moves particles, so those it has just emitted already move in the same frame. Enabling registers
 * with the scene's render world before any playing starts, and disabling clears the particles
 * before unregistering.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main(other.main), burstCount(other.burstCount), rateOverTime(other.rateOverTime),
      shapeRadius(other.shapeRadius), flatOnGround(other.flatOnGround), maxParticles(other.maxParticles) {}

void ParticleSystem::Awake() {
    // A state of zero would stay zero in NextFloat for good; the + 1 keeps two zero seeds from
    // producing it.
    rng_ = scene().seed() * 0x9E3779B97F4A7C15ull +
           scene().render().NextParticleSeed() * 0xBF58476D1CE4E5B9ull + 1;
    EnsureCapacity();
}

void ParticleSystem::OnEnable() {
    scene().render().Add(*this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    scene().render().Remove(*this);
}

void ParticleSystem::EnsureCapacity() {
    // A negative maxParticles counts as zero. A changed value takes effect at the next Play, and
    // shrinking drops the particles past the new end.
    auto want = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool_.size() != want) {
        pool_.resize(want);
        count_ = std::min(count_, want);
    }
}

float ParticleSystem::NextFloat() {
    // xorshift64*: fast, and good enough for sparks.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits over 2^24 fit a float exactly, so the largest result is 16777215/16777216,
    // still below 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) * (1.f / 16777216.f);
}

void ParticleSystem::Play() {
    EnsureCapacity();
    emitting_ = true;
    // Restarts the cycle but keeps living particles, so the new burst gets only the slots they
    // leave free.
    emitTime_ = 0.f;
    rateAccumulator_ = 0.f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleSystem::Clear() {
    count_ = 0;
}

bool ParticleSystem::IsAlive() const {
    return emitting_ || count_ > 0;
}

void ParticleSystem::Emit(int n) {
    const Vector3 origin = transform().position();
    // With 60 of 64 slots used, Emit(20) adds 4 and drops the rest.
    for (int i = 0; i < n && count_ < pool_.size(); ++i) {
        Vector3 dir;
        if (flatOnGround) {
            float a = NextFloat() * 2.f * Mathf::PI;
            dir = {std::sin(a), 0.f, std::cos(a)};
        } else {
            // Uniform on the sphere: z uniform, angle uniform.
            float z = NextSigned(), a = NextFloat() * 2.f * Mathf::PI,
                  r = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
        }
        Particle& p = pool_[count_++];
        // The square root evens out the density over a flat disc: a quarter of the particles start
        // within half the radius.
        p.position = origin + dir * (shapeRadius * std::sqrt(NextFloat()));
        // The floor at zero stops a large random part from turning the particle back towards the
        // origin.
        p.velocity = dir * std::max(0.f, main.startSpeed + NextSigned() * main.startSpeedRandom);
        p.age = 0.f;
        p.lifetime = std::max(0.05f, main.startLifetime + NextSigned() * main.startLifetimeRandom);
        p.size = main.startSize * (0.75f + 0.5f * NextFloat());
        p.color = main.startColor;
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (emitting_) {
        emitTime_ += dt;
        if (rateOverTime > 0.f) {
            // The fraction carries over, so slow rates survive short frames: 10 per second at 0.25
            // s makes 2.5, emitting 2 and then 3.
            rateAccumulator_ += rateOverTime * dt;
            int n = static_cast<int>(rateAccumulator_);
            rateAccumulator_ -= static_cast<float>(n);
            Emit(n);
        }
        if (emitTime_ >= main.duration) {
            if (main.loop && main.duration > 0.f) {
                // Keeps the overshoot, so 1.2 s into a 1 s cycle continues at 0.2. A frame
                // spanning several cycles still gets one burst.
                emitTime_ = std::fmod(emitTime_, main.duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // A drag of 1.5 over 0.1 s keeps 0.85 of the velocity; the floor stops a long frame from
    // reversing it.
    const float keep = std::max(0.f, 1.f - main.drag * dt);
    for (std::size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[--count_]; // the last one takes the free slot
            // i stays put so that the particle just moved into this slot is also updated this
            // frame.
            continue;
        }
        p.velocity *= keep;
        p.velocity.y -= main.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

} // namespace engine
