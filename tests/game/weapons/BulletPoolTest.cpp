// Pooled bullets: the flight curve and lifetime, registry names for new bullets, freeing on
// leaving the view, and the plain pool's placement.
#include "tests/game/tank/PlayerTankScene.h"

#include "game/multiplayer/BulletMovement_Multiplayer.h"
#include "game/weapons/BasicPoolManager.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

using namespace playertest;

struct Bullets : ::testing::Test {
    PlayerTankScene s{4};
    void SetUp() override {
        s.Spawn();
        s.Frame();
    }
    /// Makes the shooter's effective bullet speed `speed`.
    void BulletSpeed(float speed) { s.stats->_bulletSpeed += speed - s.stats->bulletSpeed(); }
    BulletInfo& Fire(Vector3 at = {0.f, 2.f, 0.f}, Quaternion towards = Quat::Identity()) {
        BulletInfo* b = s.pool->Trigger(s.hub, at, towards, Vector3(1.f));
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

TEST_F(Bullets, APoolStartsWithItsBulletsNamedByTheRegistry) {
    ASSERT_EQ(s.rules->registry.bulletsInOrder.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const std::string name = std::to_string(100 + i);
        ASSERT_EQ(s.rules->registry.bulletsInRoom.count(name), 1u);
        EXPECT_EQ(s.rules->registry.bulletsInRoom[name].gameObject->name(), name);
        EXPECT_FALSE(s.rules->registry.bulletsInRoom[name].gameObject->activeSelf());
        EXPECT_EQ(s.rules->registry.bulletsAndMobsInRoom[name],
                  s.rules->registry.bulletsInRoom[name].gameObject);
    }
}

TEST_F(Bullets, AnExhaustedPoolGrowsWithTheNextIdentifier) {
    for (int i = 0; i < 4; ++i)
        Fire();
    s.rules->GetNextBulletID(); // a drone took 104 meanwhile
    BulletInfo& fifth = Fire();
    EXPECT_EQ(fifth.ID, 105);
    EXPECT_EQ(fifth.gameObject->name(), "105");
    EXPECT_TRUE(fifth.gameObject->activeSelf());
    EXPECT_EQ(s.pool->CountPooled(), 5);
    EXPECT_EQ(s.pool->CountInFlight(), 5);
}

TEST_F(Bullets, FiringTakesTheFirstFreeSinglePlayerBullet) {
    s.rules->registry.bulletsInRoom["100"].isMultiplayerBullet = true;
    BulletInfo& b = Fire();
    EXPECT_EQ(b.ID, 101) << "a free multiplayer bullet is never handed out";
    EXPECT_EQ(b.bulletMovement->ID, 101);
}

TEST_F(Bullets, ABulletIsRoundAndItsShadowOnTheGround) {
    BulletInfo* b = s.pool->Trigger(s.hub, {3.f, 2.f, 4.f}, Quat::Identity(), {0.5f, 2.f, 1.f});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform->localScale(), Vector3(0.5f));
    EXPECT_EQ(b->shadow->position(), Vector3(3.f, 0.f, 4.f));
}

TEST_F(Bullets, FlightSettlesFromTenAboveToTheShootersSpeed) {
    BulletSpeed(20.f);
    BulletInfo& b = Fire({0.f, 2.f, 0.f}, Quat::Euler(0.f, 90.f, 0.f)); // towards +x
    BulletMovement& flight = *b.bulletMovement;
    EXPECT_FLOAT_EQ(flight.startSpeed, 30.f);
    EXPECT_FLOAT_EQ(flight.endSpeed, 20.f);
    // Never seen, so never culled: this is about the curve.
    b.gameObject->GetComponent<MeshRenderer>()->SetEnabled(false);
    const float dt = 1.f / 60.f;
    s.Run(5.f / 12.f, dt); // half of the first sixth
    EXPECT_NEAR(flight.speed, 25.f, 0.1f);
    s.Run(5.f / 12.f, dt);
    EXPECT_NEAR(flight.speed, 20.f, 1e-3f);
    s.Run(1.f, dt);
    EXPECT_FLOAT_EQ(flight.speed, 20.f);
    EXPECT_NEAR(b.transform->position().z, 0.f, 1e-3f);
    // 25 units/s on average for 5/6 s, then 20 units/s.
    EXPECT_NEAR(b.transform->position().x, 25.f * 5.f / 6.f + 20.f, 0.6f);
}

TEST_F(Bullets, ABulletEndsOnTheFirstFrameAfterItsLifetime) {
    s.values->Bounds = Vector3(1000.f, 1.f, 1000.f); // no wall in reach: this is about the clock
    BulletInfo& b = Fire();
    b.gameObject->GetComponent<MeshRenderer>()->SetEnabled(false);
    const double fired = s.scene.clock().time;
    while (s.scene.clock().time - fired <= 5.0 - 1e-6) {
        ASSERT_TRUE(b.gameObject->activeSelf()) << "ended early at " << s.scene.clock().time - fired;
        s.Frame(0.1f);
    }
    s.Frame(0.1f);
    EXPECT_FALSE(b.gameObject->activeSelf());
}

TEST_F(Bullets, ABulletLeavingTheViewIsFreedAtOnce) {
    BulletInfo& b = Fire({0.f, 2.f, 0.f});
    s.Frame();
    ASSERT_TRUE(b.gameObject->activeSelf());
    b.transform->SetPosition({500.f, 2.f, 0.f});
    s.Frame();
    s.Frame();
    EXPECT_FALSE(b.gameObject->activeSelf());
    EXPECT_LT(s.scene.clock().time - b.bulletMovement->startTime, 1.f);
}

TEST_F(Bullets, ResettingThePoolLandsEveryBullet) {
    Fire();
    Fire();
    s.pool->ResetEverything();
    EXPECT_EQ(s.pool->CountInFlight(), 0);
}

TEST_F(Bullets, FiringAlwaysTakesTheFirstFreeBulletHoweverBulletsCameFree) {
    // The pool skips bullets in flight by what they report as they land; whatever lands them
    // (their own flight, a hit, a switched-off pool, a driver switched off and on), the bullet
    // handed out must be the one a walk over every bullet in order would find.
    GameObject& poolObject = s.pool->gameObject();
    std::mt19937 random(7);
    auto firstFree = [&]() -> BulletInfo* {
        for (BulletInfo* b : s.rules->registry.bulletsInOrder)
            if (!b->isMultiplayerBullet && b->gameObject && !b->gameObject->activeInHierarchy()) return b;
        return nullptr;
    };
    auto anyBullet = [&]() -> BulletInfo& {
        auto& all = s.rules->registry.bulletsInOrder;
        return *all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
    };
    for (int step = 0; step < 3000; ++step) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            anyBullet().gameObject->SetActive(false);
            break;
        case 1: {
            BulletMovement& flight = *anyBullet().bulletMovement;
            flight.SetEnabled(!flight.enabled());
            break;
        }
        case 2:
            poolObject.SetActive(!poolObject.activeSelf());
            break;
        case 3:
            s.Frame(0.25f);
            break;
        default: {
            BulletInfo* expected = firstFree();
            const std::size_t before = s.rules->registry.bulletsInOrder.size();
            BulletInfo* fired = s.pool->Trigger(s.hub, {0.f, 2.f, 0.f}, Quat::Identity(), Vector3(1.f));
            if (expected)
                ASSERT_EQ(fired, expected) << "step " << step;
            else
                ASSERT_EQ(fired, s.rules->registry.bulletsInOrder.back()) << "step " << step;
            ASSERT_EQ(s.rules->registry.bulletsInOrder.size(), before + (expected ? 0 : 1));
        }
        }
    }
    EXPECT_GT(s.pool->CountPooled(), 64) << "the pool grew past one word of marks";
}

TEST_F(Bullets, EveryBulletInFlightMovesOnceAFrameHoweverItWasSwitched) {
    // The pool's pass flies its bullets, not their own updates: each bullet enabled and active
    // when a frame starts must fly exactly once in it (its flight time grows by the frame), and
    // none other, whether it was fired, landed, switched off and on, or made as the pool grew.
    BulletSpeed(1.f); // slow, so they stay in view and end by their lifetime or by the test
    GameObject& poolObject = s.pool->gameObject();
    std::mt19937 random(11);
    struct Expected {
        bool live = false;
        float flown = 0.f; // the flight time the bullet must show
    };
    std::vector<Expected> expected;
    auto all = [&]() -> std::vector<BulletInfo*>& { return s.rules->registry.bulletsInOrder; };
    auto live = [](const BulletInfo& b) {
        return b.gameObject->activeInHierarchy() && b.bulletMovement_Singleplayer->enabled();
    };
    // A bullet that has just become live starts a new flight, whatever it did before.
    auto noteSwitches = [&] {
        expected.resize(all().size());
        for (std::size_t i = 0; i < all().size(); ++i) {
            const bool now = live(*all()[i]);
            if (now && !expected[i].live) expected[i].flown = 0.f;
            expected[i].live = now;
        }
    };
    auto any = [&]() -> BulletInfo& {
        return *all()[std::uniform_int_distribution<std::size_t>(0, all().size() - 1)(random)];
    };
    const float dt = 0.05f;
    for (int step = 0; step < 3000; ++step) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            any().gameObject->SetActive(false);
            break;
        case 1: {
            BulletMovement_Singleplayer& driver = *any().bulletMovement_Singleplayer;
            driver.SetEnabled(!driver.enabled());
            break;
        }
        case 2:
            if (std::uniform_int_distribution<int>(0, 19)(random) == 0)
                poolObject.SetActive(!poolObject.activeSelf());
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            Fire({std::uniform_real_distribution<float>(-5.f, 5.f)(random), 2.f, 0.f});
            break;
        default: {
            std::vector<bool> liveBefore(all().size());
            for (std::size_t i = 0; i < all().size(); ++i)
                liveBefore[i] = live(*all()[i]);
            s.Frame(dt);
            for (std::size_t i = 0; i < liveBefore.size(); ++i) {
                const BulletInfo& b = *all()[i];
                const float shown = b.bulletMovement->timePassed;
                if (!liveBefore[i]) {
                    ASSERT_EQ(shown, expected[i].flown)
                        << "parked bullet " << b.ID << " flew at step " << step;
                } else if (live(b)) {
                    expected[i].flown += dt;
                    ASSERT_EQ(shown, expected[i].flown) << "bullet " << b.ID << " at step " << step;
                } else {
                    expected[i].flown = shown; // its lifetime over, it landed in this frame
                }
            }
        }
        }
        noteSwitches();
    }
    EXPECT_GT(s.pool->CountPooled(), 64) << "the pool grew past one word of marks";
}

TEST(BasicPool, PlacesObjectsInWorldScaleAndReusesFreeOnes) {
    Scene scene{"basic-pool", 1};
    GameObject& item = scene.CreateTemplate("Item");
    item.AddComponent<MeshRenderer>();
    item.SetActive(false); // copies keep the template's state: parked until triggered
    scene.BeginBuild();
    GameObject& poolObject = scene.CreateGameObject("Pool");
    poolObject.transform().SetLocalScale(Vector3(2.f));
    auto& pool = poolObject.AddComponent<BasicPoolManager>();
    pool.item = &item;
    pool.startNumber = 2;
    scene.EndBuild();
    ASSERT_EQ(pool.list.size(), 2u);

    GameObject* a = pool.Trigger({1.f, 2.f, 3.f}, Quat::Identity(), Vector3(1.f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().lossyScale(), Vector3(1.f)) << "world scale as asked under a scaled pool";
    EXPECT_EQ(a->transform().position(), Vector3(1.f, 2.f, 3.f));
    a->SetActive(false);
    pool.list[1]->SetActive(true);
    EXPECT_EQ(pool.Trigger({0.f, 0.f, 0.f}, Quat::Identity(), Vector3(1.f)), a);
    pool.Trigger({0.f, 0.f, 0.f}, Quat::Identity(), Vector3(1.f));
    EXPECT_EQ(pool.list.size(), 3u) << "grows when every object is in use";
    pool.ResetEverything();
    for (GameObject* go : pool.list)
        EXPECT_FALSE(go->activeSelf());
}

TEST(BulletFlight, EveryFrameEndsBitForBitWhereTheBlendAndAFreshTurnPutIt) {
    // A bullet in a turned pool, flown frame by frame beside a twin moved by the plain formula:
    // the blend divided out every frame and the step turned afresh. Between frames the clock
    // steps unevenly or back, the lifetime changes, the bullet is re-aimed, or a new flight
    // starts; the two must never part by a bit.
    const struct {
        const char* what;
        void (*between)(BulletMovement& flight, Transform& bullet, Transform& twin, int frame, float& dt);
    } changes[] = {
        {"nothing", [](BulletMovement&, Transform&, Transform&, int, float&) {}},
        {"uneven clock", [](BulletMovement&, Transform&, Transform&, int f,
                            float& dt) { dt = f % 3 == 0 ? 1.f / 30.f : 1.f / 60.f; }},
        {"clock back", [](BulletMovement&, Transform&, Transform&, int f,
                          float& dt) { dt = f % 7 == 6 ? -0.05f : 1.f / 60.f; }},
        {"no settling",
         [](BulletMovement& m, Transform&, Transform&, int f, float&) {
             m.bulletTime = f < 8 ? 0.f : f < 16 ? -1.f : 5.f;
         }},
        {"re-aimed",
         [](BulletMovement&, Transform& bullet, Transform& twin, int f, float&) {
             if (f % 9 != 4) return;
             bullet.SetLocalRotation(Quat::Euler(0.f, 11.f * f, 0.f));
             twin.SetLocalRotation(Quat::Euler(0.f, 11.f * f, 0.f));
         }},
        {"new flight",
         [](BulletMovement& m, Transform&, Transform&, int f, float&) {
             if (f % 20 == 10) m.timePassed = 0.f;
         }},
    };
    for (const auto& c : changes) {
        Scene scene{"flight", 1};
        Transform& pool = scene.CreateGameObject("Pool").transform();
        pool.SetLocalRotation(Quat::Euler(0.f, 30.f, 0.f));
        GameObject& bullet = scene.CreateGameObject("Bullet", &pool);
        bullet.transform().SetLocalRotation(Quat::Euler(0.f, 50.f, 0.f));
        auto& flight = bullet.AddComponent<BulletMovement>();
        Transform& twin = scene.CreateGameObject("Twin", &pool).transform();
        twin.SetLocalRotation(Quat::Euler(0.f, 50.f, 0.f));
        flight.bulletTime = 1.f;  // settles within a sixth of a second: 10 frames
        flight.startTime = 100.f; // its lifetime is never over: this is about the moves
        flight.endSpeed = 20.f;
        flight.startSpeed = 30.f;
        float twinTime = 0.f, dt = 1.f / 60.f;
        for (int frame = 0; frame < 60; ++frame) {
            c.between(flight, bullet.transform(), twin, frame, dt);
            if (flight.timePassed == 0.f) twinTime = 0.f;
            flight.NextMove(dt, 0.f);
            twinTime += dt;
            const float settle = flight.bulletTime / 6.f;
            const float speed = Mathf::Lerp(30.f, 20.f, settle > 0.f ? twinTime / settle : 1.f);
            twin.Translate(Vec::forward * (speed * dt), Space::Self);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(flight.speed), std::bit_cast<std::uint32_t>(speed))
                << c.what << ", frame " << frame;
            const Vector3 at = bullet.transform().position(), expected = twin.position();
            ASSERT_EQ(std::memcmp(&at, &expected, sizeof at), 0) << c.what << ", frame " << frame;
        }
    }
}

TEST_F(Bullets, AShotEndsWhereItReachesAWall) {
    s.values->Bounds = Vector3(20.f, 1.f, 20.f);
    BulletInfo& b = Fire({0.f, 2.f, 0.f}, Quat::Euler(0.f, 90.f, 0.f)); // towards +x
    b.gameObject->GetComponent<MeshRenderer>()->SetEnabled(false);
    float farthest = 0.f;
    for (int i = 0; i < 120 && b.gameObject->activeSelf(); ++i) {
        farthest = b.transform->position().x;
        s.Frame();
    }
    EXPECT_FALSE(b.gameObject->activeSelf()) << "it ends at the wall, long before its lifetime";
    EXPECT_LT(farthest, 20.f) << "it never showed beyond the wall's face";
    EXPECT_GT(farthest, 18.f);
}

} // namespace
