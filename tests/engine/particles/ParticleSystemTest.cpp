// Particle effects as the effect pools use them: a burst on Play, "alive" while emitting or
// showing particles, a fixed capacity, the start colour on new particles, and deactivation
// cutting an effect short.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Particles : ::testing::Test {
    Scene scene{"particles", 3};
    GameObject& object = scene.CreateGameObject("fx");
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();

    void SetUp() override {
        ps.burstCount = 12;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = 0.6f;
        ps.main.startLifetimeRandom = 0.1f;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
            scene.Tick(1.f / 60.f);
    }
};

TEST_F(Particles, ABurstLivesItsLifetimeThenTheEffectIsFree) {
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.IsAlive());
    Run(0.55f); // emission over, particles still showing
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    Run(0.3f); // past the longest lifetime
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(Particles, ParticlesStartWhereTheEffectIsInItsColour) {
    object.transform().SetPosition({10, 0, -4});
    ps.main.startColor = {0.2f, 0.9f, 0.3f, 1.f};
    ps.Play();
    for (int i = 0; i < ps.particleCount(); ++i) {
        const auto& p = ps.particles()[i];
        EXPECT_EQ(p.color.g, 0.9f);
        EXPECT_LE(Vec::Distance(p.position, Vector3(10, 0, -4)), ps.shapeRadius + 1e-4f);
    }
    // Particles stay in the world where they were born when the effect moves on.
    Vector3 before = ps.particles()[0].position;
    object.transform().SetPosition({-50, 0, 0});
    EXPECT_EQ(ps.particles()[0].position, before);
}

TEST_F(Particles, CapacityIsFixedAndExtraParticlesAreDropped) {
    ps.maxParticles = 20;
    ps.burstCount = 15;
    ps.Play();
    const int capacity = ps.capacity();
    ps.Play(); // a replay while busy fills up to the capacity, no further
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_EQ(ps.capacity(), capacity);
}

TEST_F(Particles, StopClearingAndDeactivationEndTheEffect) {
    ps.main.loop = true;
    ps.Play();
    Run(1.f);
    EXPECT_TRUE(ps.IsAlive()); // a loop keeps going
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive()); // stopping lets the living particles fade
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    object.SetActive(false); // a pool recycling its effects
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, ARateEmitsOverTheDuration) {
    ps.burstCount = 0;
    ps.rateOverTime = 60.f;
    ps.main.duration = 1.f;
    ps.main.startLifetime = 5.f;
    ps.maxParticles = 200;
    ps.Play();
    Run(1.f);
    EXPECT_NEAR(ps.particleCount(), 60, 2);
}

} // namespace
