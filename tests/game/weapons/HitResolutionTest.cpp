// Hit resolution: penetration budgets and their costs, who passes through what, and the
// experience each kind of kill earns.

#include "tests/game/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

// An arena of icospheres only (100 health: a bullet never destroys one by accident).
ArenaConfig Icospheres(int n) {
    // With the other two possibilities at 0 and this one at 1, the shapes of the arena carry names
    // of the form "IcoSphere_<i>", which is what ShapeCollider and the tests look up.
    ArenaConfig config;
    config.startShapes = n;
    config.possibilityCube = 0.f;
    config.possibilityPyramid = 0.f;
    config.possibilityIcoSphere = 1.f;
    return config;
}

// The index must be below the count given to Icospheres, so 0 to 2 in the tests here.
engine::Collider& ShapeCollider(ArenaScene& a, int i) {
    return ArenaScene::ColliderOf(*a.Shape("IcoSphere_" + std::to_string(i)).shapeTakeDamage);
}

// One player and two bots stand far apart in three corners, so the contacts in these tests come
// from the pairs a test hands over and not from tanks meeting by themselves. The third tank serves
// as a bystander, or as a fresh opponent once the first bot has died.
struct Duel : ::testing::Test {
    ArenaScene a{Icospheres(3)};
    TestTank player, bot, other;
    void SetUp() override {
        player = a.Tank("player", true, 20.f, 20.f);
        bot = a.Tank("Enemy_0", false, -20.f, -20.f);
        other = a.Tank("Enemy_1", false, -20.f, 20.f);
        a.Start();
        // Arming follows Start, and the flag repeats the one given to Tank: true for the player,
        // false for a bot.
        ArenaScene::Arm(player, true);
        ArenaScene::Arm(bot, false);
        ArenaScene::Arm(other, false);
        // Bots may not earn past a ceiling set by the player's level; keep them well below it.
        player.upgrades->level = 20;
    }
};

TEST_F(Duel, BudgetOfFourSurvivesTwoShapesAndEndsOnTheThird) {
    // The last argument is the penetration budget. An icosphere costs 1.5, so the bullet has spent
    // 1.5, then 3.0, both below 4, and the third contact brings it to 4.5 and ends it.
    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 4.f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shot.gameObject().activeSelf()) << "before shape " << i;
        a.Touch(ArenaScene::ColliderOf(shot), ShapeCollider(a, i));
    }
    EXPECT_FALSE(shot.gameObject().activeSelf());
    // The amount eaten is not clamped to the budget: it stands at 4.5 although the bullet had 4 to
    // spend.
    EXPECT_FLOAT_EQ(shot.penetrationEaten, 4.5f);
}

TEST_F(Duel, BudgetOfTwoSurvivesOneShapeAndEndsOnTheSecond) {
    // The first shape leaves 1.5 spent out of 2; the second makes it 3.0, past the budget.
    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 2.f);
    a.Touch(ArenaScene::ColliderOf(shot), ShapeCollider(a, 0));
    EXPECT_TRUE(shot.gameObject().activeSelf());
    a.Touch(ArenaScene::ColliderOf(shot), ShapeCollider(a, 1));
    EXPECT_FALSE(shot.gameObject().activeSelf());
}

TEST_F(Duel, BudgetOfThreeEndsOnTheFirstTank) {
    // A tank costs 3, so this budget is used up exactly. Reaching the budget is enough to end a
    // bullet; it need not be exceeded.
    BulletLogic& shot = a.Bullet(player, -20.f, -20.f, 3.f);
    a.Touch(ArenaScene::ColliderOf(shot), *bot.collider);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_LT(bot.stats->health, 1000.f);
}

// One row of the table below. A bullet lives when its own budget is larger than what it has eaten,
// and what it has eaten is the budget of the other.
struct BulletMeeting {
    float first, second; // budgets of the bullet hearing of the contact first, then second
    bool firstLives, secondLives;
    float firstEaten, secondEaten;
};

class BulletsMeet : public Duel, public ::testing::WithParamInterface<BulletMeeting> {};

TEST_P(BulletsMeet, EachPaysTheOthersWholeBudgetWhicheverHearsFirst) {
    const BulletMeeting& m = GetParam();
    // The bullets need different owners, because two bullets of one tank pass through each other
    // without paying.
    BulletLogic& first = a.Bullet(player, 0.f, 0.f, m.first);
    BulletLogic& second = a.Bullet(bot, 0.f, 0.f, m.second);
    // The amount charged must be the other bullet's full budget, not what is left of it. Otherwise
    // the bullet handled second would pay less, and the result would depend on the order.
    a.Touch(ArenaScene::ColliderOf(first), ArenaScene::ColliderOf(second));
    EXPECT_EQ(first.gameObject().activeSelf(), m.firstLives);
    EXPECT_EQ(second.gameObject().activeSelf(), m.secondLives);
    EXPECT_FLOAT_EQ(first.penetrationEaten, m.firstEaten);
    EXPECT_FLOAT_EQ(second.penetrationEaten, m.secondEaten);
}

// The first two rows are the same meeting with the order swapped: 2 against 3 ends the weaker
// bullet whichever side it is on. In the third, 3 against 3, both budgets are reached exactly and
// both bullets end.
INSTANTIATE_TEST_SUITE_P(Budgets, BulletsMeet,
                         ::testing::Values(BulletMeeting{2.f, 3.f, false, true, 3.f, 2.f},
                                           BulletMeeting{3.f, 2.f, true, false, 2.f, 3.f},
                                           BulletMeeting{3.f, 3.f, false, false, 3.f, 3.f}));

TEST_F(Duel, BulletsOfOneTankPassEachOtherFree) {
    // Equal budgets make a wrong charge plain: if these two paid for each other, both would have
    // eaten 2 of 2 and ended.
    BulletLogic& one = a.Bullet(player, 0.f, 0.f, 2.f);
    BulletLogic& two = a.Bullet(player, 0.f, 0.f, 2.f);
    a.Touch(ArenaScene::ColliderOf(one), ArenaScene::ColliderOf(two));
    EXPECT_EQ(one.penetrationEaten, 0.f);
    EXPECT_EQ(two.penetrationEaten, 0.f);
}

TEST_F(Duel, OwnBodiesCostNothingAndTakeNoDamage) {
    // The budget equals the cost of a tank, so charging the bullet for its owner's body would end
    // it at once.
    BulletLogic& botShot = a.Bullet(bot, -20.f, -20.f, 3.f);
    a.Touch(ArenaScene::ColliderOf(botShot), *bot.collider);
    EXPECT_TRUE(botShot.gameObject().activeSelf());
    EXPECT_EQ(botShot.penetrationEaten, 0.f);
    EXPECT_FLOAT_EQ(bot.stats->health, 1000.f);

    BulletLogic& playerShot = a.Bullet(player, 20.f, 20.f, 3.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(playerShot), *player.collider);
    EXPECT_TRUE(playerShot.gameObject().activeSelf());
    EXPECT_EQ(playerShot.penetrationEaten, 0.f);
    EXPECT_FLOAT_EQ(player.stats->health, 1000.f);
}

TEST_F(Duel, DeadOrProtectedTargetsCostPenetrationButPayNothing) {
    // The first pass has a dead target that is not protected, the second a living one that is, so
    // the two conditions are tested separately.
    for (bool dead : {true, false}) {
        bot.stats->isDead = dead;
        bot.stats->neverDie = !dead;
        // With 1 health left, a hit that got through would kill and pay experience, so the
        // unchanged values below show that none did.
        bot.stats->health = 1.f;
        float expBefore = player.upgrades->exp;
        // A budget of 6 outlasts the cost of 3, which lets the test see the charge on a bullet
        // that is still active.
        BulletLogic& shot = a.Bullet(player, -20.f, -20.f, 6.f);
        a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), *bot.collider);
        EXPECT_FLOAT_EQ(shot.penetrationEaten, 3.f) << (dead ? "dead" : "protected");
        EXPECT_TRUE(shot.gameObject().activeSelf());
        EXPECT_EQ(player.upgrades->exp, expBefore);
        EXPECT_FLOAT_EQ(bot.stats->health, 1.f);
    }
}

TEST_F(Duel, ShapesInTheMultiplayerSceneAreLeftToTheWorldAuthority) {
    AllReferencesManager::isMulti = true;
    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 2.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), ShapeCollider(a, 0));
    // The flag is static and outlives this test, so it is put back before the checks; later tests
    // rely on shapes taking damage.
    AllReferencesManager::isMulti = false;
    EXPECT_EQ(shot.penetrationEaten, 0.f);
    EXPECT_EQ(a.Shape("IcoSphere_0").shapeTakeDamage->health, 100);
}

// ---- Experience credit --------------------------------------------------------------------

TEST_F(Duel, ProjectileKillOfABotEarnsAQuarterOfItsValue) {
    bot.upgrades->exp = 30.f;
    bot.stats->health = 1.f;
    // The reading comes after the setup, so the difference below holds just what this kill paid:
    // (30 + 10) * 0.25 = 10.
    float before = player.upgrades->exp;
    BulletLogic& shot = a.Bullet(player, -20.f, -20.f, 3.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), *bot.collider);
    EXPECT_FLOAT_EQ(shot.exp, (30.f + 10.f) * 0.25f);
    EXPECT_FLOAT_EQ(player.upgrades->exp - before, 10.f);
    EXPECT_EQ(a.bots->deaths, 1); // killed, and back at once with a new life
}

TEST_F(Duel, BotProjectileKillOfThePlayerEarnsAQuarterOfItsValue) {
    player.upgrades->exp = 70.f;
    player.stats->health = 1.f;
    float before = bot.upgrades->exp;
    BulletLogic& shot = a.Bullet(bot, 20.f, 20.f, 3.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), *player.collider);
    // The flat 10 is added before the quarter is taken: (70 + 10) * 0.25 = 20. Quartering the
    // experience alone would give 27.5.
    EXPECT_FLOAT_EQ(bot.upgrades->exp - before, (70.f + 10.f) * 0.25f);
    EXPECT_TRUE(player.stats->isDead);
}

TEST_F(Duel, RamKillEarnsTheWholeValue) {
    bot.upgrades->exp = 30.f;
    bot.stats->health = 1.f;
    float before = player.upgrades->exp;
    // The first collider belongs to the tank that gets the credit. A ram pays the full 30 + 10 =
    // 40, where a bullet would have paid 10.
    a.scene.DispatchTriggerEnter(*player.collider, *bot.collider);
    EXPECT_FLOAT_EQ(player.upgrades->exp - before, 40.f);

    player.upgrades->exp = 20.f;
    player.stats->health = 1.f;
    // The other bot does the ramming here, since the first one died above and has begun a new
    // life. The player is worth 20 + 10 = 30.
    float botBefore = other.upgrades->exp;
    a.scene.DispatchTriggerEnter(*other.collider, *player.collider);
    EXPECT_FLOAT_EQ(other.upgrades->exp - botBefore, 30.f);
    EXPECT_TRUE(player.stats->isDead);
}

TEST_F(Duel, DestroyedShapesPayTheirOwnValueUnmultiplied) {
    ShapeTakeDamage& shape = *a.Shape("IcoSphere_0").shapeTakeDamage;
    shape.health = 1;
    float before = player.upgrades->exp;
    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 2.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), ShapeCollider(a, 0));
    // The shape's 150 arrives whole; the quarter used for tanks would have made it 37.5.
    EXPECT_FLOAT_EQ(player.upgrades->exp - before, 150.f);
    EXPECT_FLOAT_EQ(shot.penetrationEaten, 1.5f);
    EXPECT_EQ(shape.health, 100); // already back in play
    EXPECT_GT(a.Shape("IcoSphere_0").shapeLogic->drift.boost, 4.f);
}

TEST_F(Duel, RammingAShapeCostsTwentyHealthAndDamagesTheShape) {
    for (int i = 0; i < 3; ++i) {
        float health = player.stats->health;
        // A new shape is taken in each round, so its health starts from 100 and the expected loss
        // is that of a single contact.
        ShapeTakeDamage& shape = *a.Shape("IcoSphere_" + std::to_string(i)).shapeTakeDamage;
        a.scene.DispatchTriggerEnter(*player.collider, ShapeCollider(a, i));
        EXPECT_FLOAT_EQ(health - player.stats->health, 20.f);
        EXPECT_EQ(shape.health, 100 - static_cast<int>(player.stats->bodyDamange()));
    }
}

TEST_F(Duel, ADeathByShapeEarnsNobodyAnything) {
    // Ramming a shape costs 20 health, so 15 is too little to survive the contact.
    bot.stats->health = 15.f;
    // The bot is back at once with a new life's own experience; nobody else earns anything.
    float playerExp = player.upgrades->exp, otherExp = other.upgrades->exp;
    a.scene.DispatchTriggerEnter(*bot.collider, ShapeCollider(a, 0));
    EXPECT_EQ(a.bots->deaths, 1);
    EXPECT_EQ(player.upgrades->exp, playerExp);
    EXPECT_EQ(other.upgrades->exp, otherExp);
}

TEST_F(Duel, AProjectileOfADeadOwnerStillCreditsThatOwner) {
    // The owner is marked dead before the shot is created, so the credit cannot depend on the
    // owner being alive at the hit.
    player.stats->isDead = true;
    ShapeTakeDamage& shape = *a.Shape("IcoSphere_1").shapeTakeDamage;
    shape.health = 1;
    float before = player.upgrades->exp;
    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 2.f);
    a.scene.DispatchTriggerEnter(ArenaScene::ColliderOf(shot), ShapeCollider(a, 1));
    EXPECT_FLOAT_EQ(player.upgrades->exp - before, 150.f);
}

// The same contact, left to the physics step: a bullet laid across three shapes.
TEST(HitResolutionInPhysics, ABulletSweepingThroughShapesSpendsItsBudget) {
    ArenaScene a(Icospheres(3));
    TestTank player = a.Tank("player", true, 25.f, 25.f);
    a.Start();
    ArenaScene::Arm(player, true);
    for (int i = 0; i < 3; ++i) {
        ShapeLogic& logic = *a.Shape("IcoSphere_" + std::to_string(i)).shapeLogic;
        // The shapes stand at x = -10, 0 and 10 on the bullet's line, z = -20, and with speed 0
        // they stay there.
        logic.transform().SetPosition({-10.f + 10.f * float(i), 1.f, -20.f});
        logic.drift.speed = 0.f;
    }
    a.Frame();
    BulletLogic& shot = a.Bullet(player, -20.f, -20.f, 4.f);
    // The bullet starts at x = -20 and is pushed 1 unit per step, so about 30 steps bring it to
    // the third shape. The limit of 40 turns a bullet that does not end into a failed check
    // instead of an endless loop.
    for (int step = 0; step < 40 && shot.gameObject().activeSelf(); ++step) {
        shot.transform().SetPosition(shot.transform().position() + engine::Vector3(1.f, 0.f, 0.f));
        a.Frame();
    }
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(shot.penetrationEaten, 4.5f);
    // Contact begins at the surfaces and not at the centres, hence the wide tolerance around the
    // third shape's x of 10.
    EXPECT_NEAR(shot.transform().position().x, 10.f, 2.5f);
}

} // namespace
} // namespace arenatest
