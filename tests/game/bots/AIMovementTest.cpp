// Bot behaviour: target search, state choice, steering near walls, the arena clamp, the drone
// pulse and the background progress of parked bots.
#include "tests/game/bots/BotWorld.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bots_test {
namespace {

struct AIMovementTest : ::testing::Test, BotWorld {
    static void SetVisible(AIMovement& ai, bool visible) {
        ai.referencesManager->visibilityManager->isVisible = visible;
    }
    /// Health `health` out of an effective maximum of `max`, whatever the bot's multipliers.
    static void SetHealth(AIMovement& ai, float health, float max) {
        StatsManager& s = *ai.referencesManager->statsManager;
        s._maxHealth = max / (s.maxHealth() / s._maxHealth);
        s.health = health;
    }
};

// ---- Target search -------------------------------------------------------------------------------

TEST_F(AIMovementTest, PlayerWinsATieWithABot) {
    AIMovement& hunter = Bot(0, 0, "Chaser");
    AIMovement& other = Bot(5, 0, "Other");
    Player(-5, 0);
    SetVisible(hunter, true);
    Steps(1); // colliders take their places
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, gc->player);
    EXPECT_EQ(hunter.targetShape, nullptr);
    // A nearer bot still wins over a farther player.
    other.transform().SetPosition({3.f, 0.5f, 0.f});
    Steps(1);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, &other.transform());
}

TEST_F(AIMovementTest, AnOffScreenBotNeverPicksThePlayer) {
    AIMovement& hunter = Bot(0, 0, "Chaser");
    Player(2, 0);
    SetVisible(hunter, false);
    Steps(1);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, nullptr);
    AIMovement& other = Bot(0, 10, "Other");
    Steps(1);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, &other.transform());
    // An inactive player is never chosen either, on screen or not.
    SetVisible(hunter, true);
    gc->player->gameObject().SetActive(false);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, &other.transform());
}

TEST_F(AIMovementTest, ShapesAreIgnoredOnceATankIsChosen) {
    AIMovement& hunter = Bot(0, 0, "Chaser");
    AIMovement& other = Bot(12, 0, "Other");
    Shape(2, 0);
    Steps(1);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, &other.transform());
    EXPECT_EQ(hunter.targetShape, nullptr);
    // Without a tank the nearest shape is the target; its own body never counts as a tank.
    other.gameObject().SetActive(false);
    GameObject& near = Shape(1, 1, "Near");
    Steps(1);
    hunter.CheckForTarget();
    EXPECT_EQ(hunter.targetEnemy, nullptr);
    EXPECT_EQ(hunter.targetShape, &near.transform());
}

TEST_F(AIMovementTest, OnlyTheFirstFiftyCollidersAreConsidered) {
    AIMovement& hunter = Bot(0, 0, "Chaser");
    for (int i = 0; i < 59; ++i)
        Shape(15.f, 0.f, "Far_" + std::to_string(i));
    GameObject& nearest = Shape(14.f, 0.f, "Nearest");
    Steps(1);
    // Where the search's buffer ends decides: find where the nearest shape is returned.
    Collider* all[128];
    int n = Physics::OverlapBoxNonAlloc(hunter.transform().position(), Vector3(gc->huntDistance), all, 128,
                                        gc->shapesLayer);
    ASSERT_GT(n, 51);
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (&all[i]->gameObject() == &nearest) at = i;
    ASSERT_GE(at, 50) << "the nearest shape must lie beyond the buffer for this test to mean anything";
    hunter.CheckForTarget();
    ASSERT_NE(hunter.targetShape, nullptr);
    EXPECT_NE(hunter.targetShape, &nearest.transform());
}

// ---- State choice ---------------------------------------------------------------------------------

struct StateCase {
    float health, maxHealth;
    MovementStages expected;
};

TEST_F(AIMovementTest, WeakBotsFleeAndStrongOnesHunt) {
    const StateCase cases[] = {{30, 100, MovementStages::HUNT},
                               {19, 100, MovementStages::RUN},
                               {45, 400, MovementStages::RUN},
                               {60, 400, MovementStages::HUNT}};
    AIMovement& bot = Bot(0, 0, "Bot");
    Bot(6, 0, "Enemy");
    bot.canPlay = true;
    Steps(1);
    for (const StateCase& c : cases) {
        SetHealth(bot, c.health, c.maxHealth);
        bot.lastTime = -100.f;
        scene.Tick(1.f / 60.f);
        EXPECT_EQ(bot.currentStage, c.expected) << c.health << " of " << c.maxHealth;
    }
}

TEST_F(AIMovementTest, ShapesAloneMeanFarmingAndNothingMeansWandering) {
    AIMovement& bot = Bot(0, 0, "Bot");
    bot.canPlay = true;
    Steps(1);
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(bot.currentStage, MovementStages::NORMAL);
    Shape(5, 5);
    Steps(1);
    bot.lastTime = -100.f;
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(bot.currentStage, MovementStages::FARM);
    // The search runs at most once a second.
    Bot(3, 0, "Enemy");
    Steps(1);
    scene.Tick(1.f / 60.f);
    EXPECT_EQ(bot.currentStage, MovementStages::FARM);
}

// ---- Steering ------------------------------------------------------------------------------------

TEST_F(AIMovementTest, NearALeftWallOnlyABotHeadingIntoItTurnsAway) {
    const float left = -gv->SpawnBounds.x + 2.f;
    AIMovement& bot = Bot(left, 0, "Bot");
    bot.moveDir = {-1.f, 0.f, 0.3f};
    bot.AvoidWall();
    EXPECT_EQ(bot.moveDir, Vector3(1.f, 0.f, 0.f));
    bot.moveDir = {1.f, 0.f, 0.f};
    bot.AvoidWall();
    EXPECT_EQ(bot.moveDir, Vector3(1.f, 0.f, 0.f));
    // In a corner the escape leads out of both walls.
    bot.transform().SetPosition({left, 0.5f, gv->SpawnBounds.z - 1.f});
    bot.moveDir = {-1.f, 0.f, 1.f};
    bot.AvoidWall();
    EXPECT_EQ(bot.moveDir, Vector3(1.f, 0.f, -1.f));
    // Away from the walls nothing changes.
    bot.transform().SetPosition({0.f, 0.5f, 0.f});
    bot.moveDir = {-1.f, 0.f, 0.f};
    bot.AvoidWall();
    EXPECT_EQ(bot.moveDir, Vector3(-1.f, 0.f, 0.f));
}

TEST_F(AIMovementTest, TwoBotsFiveApartBackOffSideways) {
    AIMovement& a = Bot(0, 0, "A");
    AIMovement& b = Bot(5, 0, "B");
    a.targetEnemy = &b.transform();
    b.targetEnemy = &a.transform();
    a.HuntingMove();
    b.HuntingMove();
    for (AIMovement* ai : {&a, &b}) {
        EXPECT_FLOAT_EQ(ai->rotSpeedHuntingMove, 120.f);
        const Vector3 toTarget = Vec::Normalized(ai->targetEnemy->position() - ai->transform().position());
        // 120 degrees off the line to the target: backing away while circling.
        EXPECT_NEAR(glm::dot(Vec::Normalized(ai->moveDir), toTarget), std::cos(120.f * Mathf::Deg2Rad),
                    1e-4f);
    }
}

TEST_F(AIMovementTest, ABotPushedOutOfTheArenaIsPutBackOnTheBound) {
    AIMovement& bot = Bot(0, 0, "Bot");
    bot.canPlay = true;
    SetVisible(bot, true);
    Rigidbody& rb = *bot.referencesManager->thisRb;
    Steps(1);
    bot.moveDir = Vector3(0.f); // no driving force: only the clamp acts
    rb.SetPosition({gv->SpawnBounds.x + 3.f, 0.5f, 4.f});
    rb.SetVelocity({6.f, 0.f, 2.f});
    Steps(1);
    EXPECT_FLOAT_EQ(rb.position().x, gv->SpawnBounds.x);
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.f);
    EXPECT_GT(rb.velocity().z, 0.f);
    rb.SetPosition({0.f, 0.5f, -gv->SpawnBounds.z - 2.f});
    rb.SetVelocity({1.f, 0.f, -3.f});
    Steps(1);
    EXPECT_FLOAT_EQ(rb.position().z, -gv->SpawnBounds.z);
    EXPECT_FLOAT_EQ(rb.velocity().z, 0.f);
    EXPECT_GT(rb.velocity().x, 0.f);
}

// ---- Drones -------------------------------------------------------------------------------------

TEST_F(AIMovementTest, DronesAttackForTwoSecondsAndComeBackForOne) {
    AIMovement& bot = Bot(0, 0, "Bot");
    bot.notInteraclive = true; // the test drives Shoot itself, once per physics step
    bot.referencesManager->upgradeManager->currentBaseUpgrade = &gc->baseUpgrades[1];
    MobGeneratingManager& drones = *bot.referencesManager->mobGeneratingManager;
    std::vector<float> starts, stops;
    bool was = false;
    for (int i = 0; i < 400; ++i) {
        scene.Tick(0.02f);
        bot.Shoot();
        if (drones.isShooting != was) (drones.isShooting ? starts : stops).push_back(Time::time());
        was = drones.isShooting;
    }
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(stops.size(), 2u);
    EXPECT_NEAR(stops[0] - starts[0], 2.f, 0.021f);
    EXPECT_NEAR(starts[1] - stops[0], 1.f + 0.02f, 0.021f);
    EXPECT_NEAR(starts[1] - starts[0], 3.02f, 0.021f);
    EXPECT_TRUE(bot.wasShooting);
}

// ---- Background progress ----------------------------------------------------------------------------

TEST_F(AIMovementTest, AParkedBotDiesOneStepInTwentyAndOtherwiseGainsAbout72) {
    Player(0, 0, 60); // a ceiling far above anything the steps reach
    AIMovement& bot = Bot(30, 30, "Parked");
    bot.notInteraclive = true; // only the steps below run
    UpgradeManager& um = *bot.referencesManager->upgradeManager;
    const int steps = 4000;
    int deaths = 0, gains = 0, zeros = 0;
    double total = 0;
    for (int i = 0; i < steps; ++i) {
        bot.lastTimeAutoFarm = -100.f;
        um.exp = 0.f;
        um.expForNextLevel = 0.f;
        bot.AutoFarm();
        if (!bot.gameObject().activeSelf()) {
            ++deaths; // no spawner here: the bot is only switched off
            bot.gameObject().SetActive(true);
            continue;
        }
        ++gains;
        total += um.exp;
        if (um.exp == 0.f) ++zeros;
    }
    EXPECT_NEAR(static_cast<double>(deaths) / steps, 0.05, 0.01);
    EXPECT_NEAR(total / gains, 72.5, 6.0);
    EXPECT_NEAR(static_cast<double>(zeros) / gains, 0.25, 0.03);
}

TEST_F(AIMovementTest, ProgressStepsComeAtMostOncePerSecond) {
    Player(0, 0, 60);
    AIMovement& bot = Bot(30, 30, "Parked");
    SetVisible(bot, false);
    bot.canPlay = false;
    // Ticking 2.5 s: steps at the first frame, then after 1 s and 2 s.
    float last = bot.lastTimeAutoFarm;
    int steps = 0;
    for (int i = 0; i < 150; ++i) {
        scene.Tick(1.f / 60.f);
        if (bot.lastTimeAutoFarm != last) ++steps;
        last = bot.lastTimeAutoFarm;
        if (!bot.gameObject().activeSelf()) bot.gameObject().SetActive(true);
    }
    EXPECT_EQ(steps, 3);
}

TEST_F(AIMovementTest, TheBotCeilingRefusesAGainWhole) {
    Player(0, 0, 20); // ceiling at level 40
    AIMovement& bot = Bot(30, 30, "Bot");
    UpgradeManager& um = *bot.referencesManager->upgradeManager;
    um.EarnExp(gc->GetTotalExpForLevel(40) - 1.f);
    const float before = um.exp;
    ASSERT_GT(before, 0.f);
    um.EarnExp(5.f); // would reach the ceiling: refused, not clipped
    EXPECT_EQ(um.exp, before);
    um.EarnExp(0.5f);
    EXPECT_EQ(um.exp, before + 0.5f);
}

} // namespace
} // namespace bots_test
