// Drones: ring slots, deployment one reload interval apart, the chase ahead of the aim and
// the way home, regeneration at the slot, and the stop on a change to a cannon class.

#include "tests/game/ArenaFixture.h"

#include "game/core/BaseUpgrade.h"

#include <gtest/gtest.h>

#include <cmath>

namespace arenatest {
namespace {

// Runs a tank with four triangle and three square drones in an arena and checks how they launch,
// chase, return home, regenerate and stop. SetUp leaves the tank on a drone class but not
// launching; a test starts the drones with Begin or through a class change, then steps the arena
// and looks at which drones are active and where. Waits are multiples of the tank's reload
// interval, so a test holds for whatever interval the stats give. The two classes live in the
// fixture because the tank's upgrades keep a pointer to the current one.
struct Drones : ::testing::Test {
    ArenaScene a;
    TestTank tank;
    BaseUpgrade droneClass, cannonClass;
    float interval = 0.f;

    void SetUp() override {
        tank = a.Tank("player", true, 0.f, 0.f, 4, 3);
        a.Start();
        ArenaScene::Arm(tank, true);
        droneClass.name = "Locus";
        droneClass.cannonType = CannonType::MOB_GENERATING_CANNONS;
        droneClass.mobType = MobType::TRIANGLE;
        cannonClass.name = "Ray";
        // Set directly rather than through SetBaseUpgrade, which would start the launching before
        // a test asks for it.
        tank.upgrades->currentBaseUpgrade = &droneClass;
        tank.hub->mobGenRotateTr = &tank.root->transform();
        interval = tank.stats->timeBetweenSots();
        // A wait of one interval plus 0.05 s must end before the second launch at two intervals,
        // which holds only above 0.05 s. A failure here also skips the test body.
        ASSERT_GT(interval, 0.05f);
    }
    int ActiveDrones() const {
        int n = 0;
        for (engine::GameObject* d : tank.mobs->mobTriangles)
            n += d->activeSelf() ? 1 : 0;
        for (engine::GameObject* d : tank.mobs->mobSquares)
            n += d->activeSelf() ? 1 : 0;
        return n;
    }
    // Slots start on +x and turn towards +z at radius 6: of four, slot 1 is at 90 degrees, (0, 0,
    // 6), and slot 2 at (-6, 0, 0).
    static engine::Vector3 Slot(int k, int n) {
        float angle = static_cast<float>(k) * 360.f / static_cast<float>(n) * engine::Mathf::Deg2Rad;
        return engine::Vector3(std::cos(angle), 0.f, std::sin(angle)) * 6.f;
    }
};

TEST_F(Drones, AreRegisteredUnderTheSharedIDs) {
    for (engine::GameObject* d : tank.mobs->mobTriangles) {
        ASSERT_TRUE(a.rules->registry.mobsInRoom.count(d->name())) << d->name();
        EXPECT_GE(std::stoi(d->name()), 100);
        // The movement must point at the registry's own entry, not at a copy, or the two would
        // drift apart.
        EXPECT_EQ(a.rules->registry.mobsInRoom[d->name()].mobMovement->mob,
                  &a.rules->registry.mobsInRoom[d->name()]);
    }
    EXPECT_EQ(tank.mobs->customMobTriangles.size(), 4u);
    EXPECT_EQ(tank.mobs->customMobSquares.size(), 3u);
    EXPECT_EQ(tank.mobs->GetSphericalPosition(1, static_cast<int>(MobType::SQUARE)),
              tank.mobs->positionsSquares[1]);
    // There are three squares, so index 9 is out of range and yields the zero vector.
    EXPECT_EQ(tank.mobs->GetSphericalPosition(9, static_cast<int>(MobType::SQUARE)), engine::Vector3(0.f));
}

TEST_F(Drones, DeployOneReloadIntervalApartOntoTheRing) {
    tank.mobs->Begin();
    // Negative means not launched yet, so only the first active frame is recorded for each drone.
    float deployedAt[4] = {-1.f, -1.f, -1.f, -1.f};
    float t = 0.f;
    const float dt = 1.f / 60.f;
    while (t < interval * 4.f + 0.5f) {
        a.Frame(dt);
        t += dt;
        for (int k = 0; k < 4; ++k)
            if (deployedAt[k] < 0.f && tank.mobs->mobTriangles[static_cast<std::size_t>(k)]->activeSelf())
                deployedAt[k] = t;
    }
    for (int k = 0; k < 4; ++k) {
        // The first drone also waits a full interval: drone 0 is due at one interval, drone 3 at
        // four. The tolerance is two and a half frames.
        EXPECT_NEAR(deployedAt[k], interval * static_cast<float>(k + 1), 2.5f * dt) << "drone " << k;
        engine::Vector3 p = tank.mobs->mobTriangles[static_cast<std::size_t>(k)]->transform().localPosition();
        EXPECT_NEAR(engine::Vec::Distance(p, Slot(k, 4)), 0.f, 1e-3f) << "drone " << k;
    }
    EXPECT_EQ(ActiveDrones(), 4); // the squares stay home: the class launches triangles
}

TEST_F(Drones, RingGrowsWithTheTank) {
    tank.root->transform().SetLocalScale(engine::Vector3(0.5f));
    tank.mobs->Begin();
    a.Seconds(interval + 0.05f);
    engine::GameObject& first = *tank.mobs->mobTriangles[0];
    ASSERT_TRUE(first.activeSelf());
    // Slot 0 lies at angle zero, so its x is the whole radius: 6 times the scale of 0.5 gives 3.
    EXPECT_NEAR(first.transform().localPosition().x, 3.f, 1e-3f);
}

TEST_F(Drones, ChaseAheadOfTheAimWhileFiringAndReturnHome) {
    tank.mobs->Begin();
    a.Seconds(interval * 4.f + 0.1f);
    ASSERT_EQ(ActiveDrones(), 4);
    tank.mobs->isShooting = true;
    a.Seconds(4.f);
    // The chase point is 15 ahead on local z; the drones need only gather within 3 of it.
    engine::Vector3 chase(0.f, 0.f, 15.f);
    for (engine::GameObject* d : tank.mobs->mobTriangles)
        EXPECT_LT(engine::Vec::Distance(d->transform().localPosition(), chase), 3.f);
    EXPECT_FALSE(tank.mobs->stopLookRotating);

    tank.mobs->isShooting = false;
    a.Seconds(6.f);
    for (int k = 0; k < 4; ++k)
        EXPECT_LT(engine::Vec::Distance(
                      tank.mobs->mobTriangles[static_cast<std::size_t>(k)]->transform().localPosition(),
                      Slot(k, 4)),
                  0.5f);
    EXPECT_TRUE(tank.mobs->stopLookRotating);
}

TEST_F(Drones, AUsedUpDroneComesBackAtItsSlotOneIntervalLater) {
    tank.mobs->Begin();
    a.Seconds(interval * 4.f + 0.1f);
    tank.mobs->isShooting = true;
    a.Seconds(2.f);
    engine::GameObject& drone = *tank.mobs->mobTriangles[2];
    drone.GetComponent<BulletLogic>()->DisableBullet();
    a.Frame();
    EXPECT_TRUE(a.rules->registry.mobsInRoom[drone.name()].isGenerating);
    // Starts at one frame because the frame above has already passed since the drone was used up.
    float gone = 1.f / 60.f;
    // The extra second bounds the wait: a drone that stays away ends the loop and fails the timing
    // check.
    while (!drone.activeSelf() && gone < interval + 1.f) {
        a.Frame();
        gone += 1.f / 60.f;
    }
    EXPECT_NEAR(gone, interval, 3.f / 60.f);
    // Straight back at its slot (one frame's chase step at most), not flown back from the fight.
    EXPECT_LT(engine::Vec::Distance(drone.transform().localPosition(), Slot(2, 4)), 0.5f);
}

TEST_F(Drones, StopOnACannonClassAndNeverRegenerate) {
    // Through the class change itself, as the player's choice button makes it.
    tank.upgrades->SetBaseUpgrade(&droneClass);
    // The class change alone must start the launching; Begin is not called here.
    ASSERT_TRUE(tank.mobs->canPlay);
    a.Seconds(interval * 2.f + 0.1f);
    EXPECT_EQ(ActiveDrones(), 2);
    tank.upgrades->SetBaseUpgrade(&cannonClass);
    EXPECT_EQ(ActiveDrones(), 0);
    // Six intervals would be enough to launch all four drones again, so a launch still pending
    // would show.
    a.Seconds(interval * 6.f);
    EXPECT_EQ(ActiveDrones(), 0);
    EXPECT_FALSE(tank.mobs->canPlay);
}

TEST_F(Drones, SquareClassesLaunchTheSquares) {
    // The tank points at this same object, so the edit takes effect without another class change,
    // provided it comes before Begin.
    droneClass.mobType = MobType::SQUARE;
    tank.mobs->Begin();
    a.Seconds(interval * 3.f + 0.1f);
    for (engine::GameObject* d : tank.mobs->mobSquares)
        EXPECT_TRUE(d->activeSelf());
    for (engine::GameObject* d : tank.mobs->mobTriangles)
        EXPECT_FALSE(d->activeSelf());
}

TEST_F(Drones, ADroneSpendsItsOwnersBudgetOnAShape) {
    tank.mobs->Begin();
    a.Seconds(interval + 0.05f);
    engine::GameObject& drone = *tank.mobs->mobTriangles[0];
    BulletLogic& logic = *drone.GetComponent<BulletLogic>();
    // A newly launched drone carries its owner's penetration, with none of it used yet.
    EXPECT_FLOAT_EQ(logic.penetration, tank.stats->penetration());
    EXPECT_EQ(logic.penetrationEaten, 0.f);
}

} // namespace
} // namespace arenatest
