// The shop's preview turret and its bullets: the speed profile, the lifetime, one shot per
// frame, the fixed launch height and the pool's reuse.

#include "game/meta/ShootManager_Shop.h"
#include "game/weapons/BasicPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

namespace shopturrettest {
namespace {

using namespace polytank;
using engine::GameObject;
using engine::Vector3;

struct Turret : ::testing::Test {
    engine::Scene scene{"MainScene", 1};
    ShootManager_Shop* shooter = nullptr;
    BasicPoolManager* pool = nullptr;
    GameObject* barrel = nullptr;
    GameObject* cannon = nullptr;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        scene.BeginBuild();
        GameObject& bullet = scene.CreateTemplate("Bullet");
        bullet.SetActive(false); // pooled bullets wait switched off
        auto& move = bullet.AddComponent<BulletMovement_Shop>();
        move.endSpeed = 20.f;
        move.bulletTime = 3.f;
        GameObject& poolObject = scene.CreateGameObject("Pool");
        pool = &poolObject.AddComponent<BasicPoolManager>();
        pool->item = &bullet;
        pool->startNumber = 2;
        GameObject& turret = scene.CreateGameObject("Turret");
        cannon = &scene.CreateGameObject("Cannon", &turret.transform());
        cannon->transform().SetLocalScale({0.5f, 0.5f, 1.f});
        auto& recoil = cannon->AddComponent<engine::TweenAnimation>();
        recoil.property = engine::TweenProperty::LocalScale;
        recoil.endValue = engine::Vector4(0.6f, 0.6f, 0.8f, 0.f);
        recoil.duration = 0.05f;
        barrel = &scene.CreateGameObject("Barrel", &turret.transform());
        barrel->transform().SetPosition({1.f, 2.f, 3.f});
        shooter = &turret.AddComponent<ShootManager_Shop>();
        shooter->barrel = &barrel->transform();
        shooter->cannon = &cannon->transform();
        shooter->poolManager = pool;
        shooter->cannonTween = &recoil;
        scene.EndBuild();
    }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::Log::Level::Info); }
    void Frame(float dt) {
        scene.Tick(dt);
        scene.EndFrame();
    }
    GameObject& turretObject() const { return shooter->gameObject(); }
    int Flying() const {
        int n = 0;
        for (const GameObject* b : pool->list)
            n += b->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Turret, ABulletLeavesFastSlowsToCruiseAndSwitchesOffAfterItsLifetime) {
    Frame(1.f / 60.f); // the first frame fires at once
    ASSERT_EQ(shooter->shots, 1);
    GameObject* first = pool->list.front();
    auto* move = first->GetComponent<BulletMovement_Shop>();
    EXPECT_FLOAT_EQ(move->startSpeed, 30.f);
    struct Case {
        float at;
        float speed;
    };
    for (const Case& c : {Case{0.f, 30.f}, Case{0.25f, 25.f}, Case{0.5f, 20.f}, Case{2.f, 20.f}})
        EXPECT_FLOAT_EQ(move->SpeedAt(c.at), c.speed) << c.at;

    shooter->SetEnabled(false); // only the first bullet from here on
    const Vector3 start = first->transform().position();
    float flown = 0.f;
    while (first->activeSelf() && flown < 5.f) {
        Frame(0.07f);
        flown += 0.07f;
    }
    // Switched off in the first frame more than 3 s after launch, having flown straight ahead.
    EXPECT_NEAR(flown, 3.01f, 0.035f);
    EXPECT_GT(first->transform().position().z, start.z + 3.f * 20.f);
}

TEST_F(Turret, OneShotPerFrameEvenAfterALongFrameAtAFixedHeight) {
    shooter->timeBetweenBullets = 0.1f;
    Frame(1.f / 60.f);
    EXPECT_EQ(shooter->shots, 1);
    Frame(0.05f);
    EXPECT_EQ(shooter->shots, 1);                     // not yet due
    barrel->transform().SetPosition({4.f, 7.f, 0.f}); // the barrel bobs up later
    Frame(0.3f);                                      // three intervals in one frame
    EXPECT_EQ(shooter->shots, 2);
    for (const GameObject* b : pool->list) {
        if (b->activeSelf()) {
            EXPECT_FLOAT_EQ(b->transform().position().y, 2.f);
        }
    }
}

TEST_F(Turret, SwitchedOnSomewhereElseItShootsFromThere) {
    Frame(1.f / 60.f);
    turretObject().SetActive(false);
    barrel->transform().SetPosition({0.f, 9.f, 0.f});
    turretObject().SetActive(true);
    Frame(0.3f);
    Frame(0.3f); // the next shot is due
    int atNewHeight = 0;
    for (const GameObject* b : pool->list)
        if (b->activeSelf() && b->transform().position().y == 9.f) ++atNewHeight;
    EXPECT_EQ(atNewHeight, 1);
}

TEST_F(Turret, ThePoolGrowsOnlyWhenEveryBulletIsInFlight) {
    for (int i = 0; i < 24; ++i)
        Frame(0.25f);
    // A shot every 0.5 s living 3 s: six or seven in the air, never more bullets than that.
    EXPECT_GE(Flying(), 6);
    EXPECT_LE(static_cast<int>(pool->list.size()), 7);
}

} // namespace
} // namespace shopturrettest
