// Volleys: one pooled bullet and one recoil impulse per barrel, at most once per reload
// interval, with the cannons' recoil animation only on screen and at most every 0.1 s.
#include "tests/game/tank/PlayerTankScene.h"

#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;

struct Volleys : ::testing::Test {
    PlayerTankScene s{0};

    void SetUp() override {
        s.Spawn();
        s.Frame();
        // Without drag, the velocity read after a volley is the recoil alone.
        s.body->drag = 0.f;
    }
    /// Installs class `index` of the catalogue (0 one barrel, 1 two opposed, 2 three abreast).
    void TakeClass(int index) {
        // The pointer refers to the entry inside the scene's own catalogue, not to a copy.
        s.upgrades->SetBaseUpgrade(&s.rules->baseUpgrades[static_cast<std::size_t>(index)]);
        ASSERT_EQ(s.shooter->currentCanon, s.upgrades->currentCanon);
    }
    /// Sets the effective reload so that one volley takes `interval` seconds.
    void ReloadEvery(float interval) {
        // Changing the base value by the difference keeps whatever else counts towards reload().
        // For an interval of 0.5 the target is 2; if reload() gives 1.5, the base grows by 0.5.
        // The check below confirms that the change arrived in full.
        s.stats->_reload += 1.f / interval - s.stats->reload();
        ASSERT_NEAR(s.stats->timeBetweenSots(), interval, 1e-5f);
    }
    bool ShootAt(double time) {
        // The clock is set directly and no frame runs, so a test decides the exact time between
        // two volleys.
        s.scene.clock().time = time;
        return s.shooter->Shoot();
    }
};

TEST_F(Volleys, TheReloadIntervalHoldsVolleysBack) {
    ReloadEvery(0.5f);
    const double t0 = 20.0;
    std::vector<bool> fired;
    // The interval counts from the last volley that fired. 0.3 is too early, 0.5 is just enough,
    // and 0.9 is again too early because only 0.4 has passed since 0.5.
    for (double dt : {0.0, 0.3, 0.5, 0.9})
        fired.push_back(ShootAt(t0 + dt));
    EXPECT_EQ(fired, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(ShootAt(t0 + 0.9)) << "a second call in the same frame fires nothing";
    EXPECT_EQ(s.BulletsInFlight(), 2);
}

TEST_F(Volleys, EveryBarrelFiresOneBulletAndPushesBackOnItsOwn) {
    TakeClass(2); // three barrels facing forward, shootForce 3
    s.body->SetVelocity(Vector3(0.f));
    ASSERT_TRUE(ShootAt(30.0));
    EXPECT_EQ(s.BulletsInFlight(), 3);
    // Three impulses of 3 / 3 = 1 add up to 3, against the firing direction. A full shootForce per
    // barrel would give -9.
    EXPECT_NEAR(s.body->velocity().z, -3.f, 1e-4f) << "three impulses of shootForce / 3 each";
    EXPECT_NEAR(s.body->velocity().x, 0.f, 1e-4f);
}

TEST_F(Volleys, OpposedBarrelsCancelTheirRecoil) {
    TakeClass(1);
    s.body->SetVelocity(Vector3(0.f));
    ASSERT_TRUE(ShootAt(30.0));
    EXPECT_EQ(s.BulletsInFlight(), 2);
    // Both bullets are fired, yet the two equal pushes in opposite directions leave the body at
    // rest.
    EXPECT_NEAR(s.body->speed(), 0.f, 1e-4f);
}

TEST_F(Volleys, BulletsLeaveFromTheBarrelTipAtTheMatchHeight) {
    s.rules->shootY = 2.f;
    s.shooter->shootY = 2.f;
    // The tank stands at height 1 and the match height is 2, so the bullet's y shows which of the
    // two was used.
    s.tank->transform().SetPosition({5.f, 1.f, -3.f});
    ASSERT_TRUE(ShootAt(30.0));
    const BulletInfo& b = *s.rules->registry.bulletsInOrder.front();
    const Transform& barrel = *s.shooter->currentCanon->barrels.front();
    EXPECT_NEAR(b.transform->position().x, barrel.position().x, 1e-4f);
    EXPECT_NEAR(b.transform->position().z, barrel.position().z, 1e-4f);
    EXPECT_FLOAT_EQ(b.transform->position().y, 2.f);
    EXPECT_FLOAT_EQ(b.transform->localScale().y, barrel.lossyScale().x)
        << "round bullets, sized by the barrel's width";
    EXPECT_EQ(b.bulletMovement->localReferencesManager, s.hub);
}

struct AnimatedVolleys : Volleys {
    std::vector<TweenAnimation*> tweens;
    void SetUp() override {
        // The recoil tween of the one-barrel set, added as the editor would.
        Transform& cannon = *s.tank->transform().Find("Upgrades/CannonSets/Mote/Cannon");
        auto& tween = cannon.gameObject().AddComponent<TweenAnimation>();
        tween.property = TweenProperty::LocalScale;
        tween.endValue = Vector4(1.f, 1.f, 0.6f, 0.f);
        tween.duration = 0.08f;
        // The tween has to be on the cannon before the base SetUp spawns the tank, so that it is
        // among the cannon set's tweens when tween() asks for the first one.
        Volleys::SetUp();
        // The reload must be far shorter than the 0.06 s between volleys below, or it would hold
        // back shots and hide the limit on the animation.
        ReloadEvery(0.01f);
    }
    TweenAnimation& tween() const { return *s.shooter->currentCanon->tweens.front(); }
};

TEST_F(AnimatedVolleys, OffScreenTanksFireWithoutAnimating) {
    s.visibility->isVisible = false;
    ASSERT_TRUE(ShootAt(40.0));
    EXPECT_FALSE(tween().isPlaying());
    s.visibility->isVisible = true;
    // A full second later, neither the reload nor the animation limit can be the reason for a
    // different result; visibility is what changed.
    ASSERT_TRUE(ShootAt(41.0));
    EXPECT_TRUE(tween().isPlaying());
}

TEST_F(AnimatedVolleys, TheAnimationRestartsAtMostEveryTenthOfASecond) {
    s.visibility->isVisible = true;
    int animations = 0;
    float last = s.shooter->lastTime;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(ShootAt(50.0 + 0.06 * i));
        // lastTime moves when the animation restarts, not with every volley, so counting its
        // changes counts the restarts.
        if (s.shooter->lastTime != last) ++animations;
        last = s.shooter->lastTime;
    }
    // Volleys come at 0, 0.06, 0.12, 0.18, 0.24 and 0.30 s. The animation restarts at 0, 0.12 and
    // 0.24, since 0.06 after a restart is still under 0.1.
    EXPECT_EQ(animations, 3) << "volleys 0.06 s apart animate every other time";
}

TEST_F(Volleys, ANewCannonSetIsIgnoredWhileTheTankIsOff) {
    const CannonInfo* before = s.shooter->currentCanon;
    CannonInfo other;
    s.tank->SetActive(false);
    // The call is dropped and not kept for later: the set has to be handed over again once the
    // tank is active.
    s.shooter->SetCanons(other);
    EXPECT_EQ(s.shooter->currentCanon, before);
    s.tank->SetActive(true);
    s.shooter->SetCanons(other);
    EXPECT_EQ(s.shooter->currentCanon, &other) << "installed at once when no volley is running";
}

TEST_F(Volleys, ATankWithoutCannonsFiresNothing) {
    // A missing cannon set is a valid state in which Shoot reports false.
    s.shooter->currentCanon = nullptr;
    EXPECT_FALSE(ShootAt(60.0));
}

} // namespace
