// Integration at the fixed step: v += F / m * dt, then v *= 1 / (1 + drag * dt), then
// p += v * dt; impulses at once; kinematic bodies only where code puts them.
#include "PhysicsFixture.h"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

using RigidbodyStep = PhysicsFixture;

struct ModeCase {
    ForceMode mode;
    float expectedVx; // after one 0.02 s step, mass 2, push (4, 7, -2)
    float expectedVz;
};

TEST_F(RigidbodyStep, ForceModesChangeVelocityAsDocumented) {
    const ModeCase cases[] = {
        {ForceMode::Force, 4.f / 2.f * 0.02f, -2.f / 2.f * 0.02f},
        {ForceMode::Impulse, 4.f / 2.f, -2.f / 2.f},
        {ForceMode::Acceleration, 4.f * 0.02f, -2.f * 0.02f},
        {ForceMode::VelocityChange, 4.f, -2.f},
    };
    for (const ModeCase& c : cases) {
        GameObject& o = Object("Body", 0.f, 0.f);
        o.transform().SetPosition(Vector3(0.f, 1.5f, 0.f));
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = 2.f;
        rb.AddForce(Vector3(4.f, 7.f, -2.f), c.mode);
        Step();
        EXPECT_NEAR(rb.velocity().x, c.expectedVx, 1e-6f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.velocity().z, c.expectedVz, 1e-6f);
        EXPECT_EQ(rb.velocity().y, 0.f);
        EXPECT_NEAR(rb.position().x, c.expectedVx * 0.02f, 1e-6f);
        EXPECT_NEAR(rb.position().z, c.expectedVz * 0.02f, 1e-6f);
        EXPECT_EQ(rb.position().y, 1.5f); // the plane's height never changes
        // A force lasts one step only.
        const Vector3 v = rb.velocity();
        Step();
        EXPECT_EQ(rb.velocity(), v);
        o.SetActive(false);
    }
}

TEST_F(RigidbodyStep, DragDampsEveryStep) {
    auto& rb = Object("Body", 0.f, 0.f).AddComponent<Rigidbody>();
    rb.drag = 5.f;
    rb.SetVelocity(Vector3(10.f, 3.f, 0.f));
    EXPECT_EQ(rb.velocity().y, 0.f);
    float x = 0.f, v = 10.f;
    for (int i = 0; i < 50; ++i) {
        Step();
        v *= 1.f / (1.f + 5.f * 0.02f);
        x += v * 0.02f;
    }
    EXPECT_NEAR(rb.velocity().x, v, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 10.f / std::pow(1.1f, 50.f), 1e-3f);
    EXPECT_NEAR(rb.position().x, x, 1e-4f);
}

TEST_F(RigidbodyStep, KinematicBodiesMoveOnlyByCode) {
    auto& rb = Object("Shape", 1.f, 2.f).AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    rb.AddForce(Vector3(100.f, 0.f, 0.f), ForceMode::Impulse);
    rb.AddForce(Vector3(100.f, 0.f, 0.f));
    rb.SetVelocity(Vector3(0.f, 0.f, 5.f));
    Step();
    EXPECT_EQ(rb.position(), Vector3(1.f, 0.f, 2.f));
    rb.SetPosition(Vector3(4.f, 0.f, 4.f));
    Step();
    EXPECT_EQ(rb.position(), Vector3(4.f, 0.f, 4.f));
    // Made dynamic again, it keeps the velocity it was given and nothing it was pushed with.
    rb.SetKinematic(false);
    Step();
    EXPECT_NEAR(rb.position().z, 4.f + 5.f * 0.02f, 1e-5f);
    EXPECT_EQ(rb.position().x, 4.f);
}

TEST_F(RigidbodyStep, APushSurvivesAKinematicSpellOnlyIfNoStepRanInIt) {
    // Each case: push a dynamic body, make it kinematic, maybe step, make it dynamic, step.
    const struct {
        bool stepWhileKinematic;
        float speed; // after the last step
    } cases[] = {{false, 100.f * 0.02f}, {true, 0.f}};
    for (const auto& c : cases) {
        auto& rb = Object("Body", 0.f, 0.f).AddComponent<Rigidbody>();
        Step();
        rb.AddForce(Vector3(100.f, 0.f, 0.f));
        rb.SetKinematic(true);
        if (c.stepWhileKinematic) Step();
        EXPECT_EQ(rb.position().x, 0.f);
        rb.SetKinematic(false);
        Step();
        EXPECT_FLOAT_EQ(rb.velocity().x, c.speed) << "stepped while kinematic: " << c.stepWhileKinematic;
        EXPECT_FLOAT_EQ(rb.position().x, c.speed * 0.02f);
        rb.gameObject().SetActive(false);
    }
}

TEST_F(RigidbodyStep, MovingBodiesKeepMovingWhileOthersComeToRestAndLeave) {
    auto& still = Object("Still", 0.f, 0.f).AddComponent<Rigidbody>();
    still.SetKinematic(true);
    auto& mover = Object("Mover", 0.f, 0.f).AddComponent<Rigidbody>();
    mover.SetVelocity(Vector3(1.f, 0.f, 0.f));
    Step();
    // A body at rest leaving, then another coming, must not stop the one that moves.
    still.gameObject().SetActive(false);
    auto& late = Object("Late", 0.f, 0.f).AddComponent<Rigidbody>();
    late.SetKinematic(true);
    Step();
    Step();
    EXPECT_FLOAT_EQ(mover.position().x, 3.f * 0.02f);
    // Once every body rests, one woken again moves at once.
    mover.SetKinematic(true);
    Step();
    late.SetKinematic(false);
    late.SetVelocity(Vector3(0.f, 0.f, 1.f));
    Step();
    EXPECT_FLOAT_EQ(late.position().z, 0.02f);
    EXPECT_FLOAT_EQ(mover.position().x, 3.f * 0.02f);
}

TEST_F(RigidbodyStep, SwitchedOffBodiesStandStill) {
    auto& a = Object("A", 0.f, 0.f).AddComponent<Rigidbody>();
    auto& b = Object("B", 0.f, 0.f).AddComponent<Rigidbody>();
    a.SetVelocity(Vector3(1.f, 0.f, 0.f));
    b.SetVelocity(Vector3(1.f, 0.f, 0.f));
    a.SetEnabled(false);
    EXPECT_EQ(world().bodyCount(), 1u);
    Step();
    EXPECT_EQ(a.position().x, 0.f);
    EXPECT_NEAR(b.position().x, 0.02f, 1e-6f);
}

TEST_F(RigidbodyStep, NonPositiveMassActsAsOne) {
    auto& rb = Object("Body", 0.f, 0.f).AddComponent<Rigidbody>();
    rb.mass = 0.f;
    rb.AddForce(Vector3(3.f, 0.f, 0.f), ForceMode::Impulse);
    EXPECT_EQ(rb.velocity().x, 3.f);
    Step();
    EXPECT_TRUE(std::isfinite(rb.position().x));
}

} // namespace
