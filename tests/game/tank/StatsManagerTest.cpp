// Tank stats and health: effective values for player and bots, the damage contract, and
// regeneration after a pause.
#include "tests/game/support/MatchFixture.h"

#include "game/arena/VisibilityManager.h"
#include "game/tank/UpgradeStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using namespace polytank;
using testsupport::MatchFixture;

namespace {

struct Stats : MatchFixture {
    Stats() { Build(); }
};

TEST(UpgradeStatsTable, LevelZeroAddsNothingAndLevelFourAddsTheTopRow) {
    EXPECT_EQ(UpgradeStats::ReturnHealthValue(0) + UpgradeStats::ReturnHealValue(0) +
                  UpgradeStats::ReturnSpeedValue(0) + UpgradeStats::ReturnBodyDamageValue(0) +
                  UpgradeStats::ReturnDamageValue(0) + UpgradeStats::ReturnAttackSpeedValue(0) +
                  UpgradeStats::ReturnBulletSpeedValue(0) + UpgradeStats::ReturnBulletPenetrationValue(0),
              0.f);
    EXPECT_EQ(UpgradeStats::ReturnHealthValue(4), 60.f);
    EXPECT_EQ(UpgradeStats::ReturnHealValue(4), 2.f);
    EXPECT_EQ(UpgradeStats::ReturnSpeedValue(4), 2.f);
    EXPECT_EQ(UpgradeStats::ReturnBodyDamageValue(4), 15.f);
    EXPECT_EQ(UpgradeStats::ReturnDamageValue(4), 6.f);
    EXPECT_EQ(UpgradeStats::ReturnAttackSpeedValue(4), 0.4f);
    EXPECT_EQ(UpgradeStats::ReturnBulletSpeedValue(4), 3.f);
    EXPECT_EQ(UpgradeStats::ReturnBulletPenetrationValue(4), 0.75f);
    EXPECT_EQ(UpgradeStats::ReturnHealValue(1), 0.3f); // the float nearest 0.3
    EXPECT_EQ(UpgradeStats::prices.size(), 5u);
}

TEST_F(Stats, EffectiveStatsOfPlayerAndBots) {
    AllReferencesManager& player = MakeTank(Role::Player, "Player");
    AllReferencesManager& bot = MakeTank(Role::Bot, "Enemy_0");
    StartLife(player);
    StatsManager& ps = *player.statsManager;
    StatsManager& bs = *bot.statsManager;

    // The player: every permanent level at 4, no penalty, no difficulty.
    EXPECT_EQ(ps.maxHealthUpgradeLevel, 4);
    EXPECT_EQ(ps.stars, 3);
    ps._maxHealth = 100;
    EXPECT_FLOAT_EQ(ps.maxHealth(), 160.f);
    ps.currentBuff = gc->GetBuffByID(2); // +50 % health
    EXPECT_FLOAT_EQ(ps.maxHealth(), 100.f * 1.5f + 60.f);
    EXPECT_FLOAT_EQ(ps.bulletDamage(), 7.f + 6.f); // the health buff leaves damage alone
    ps.currentBuff = gc->GetBuffByID(1);
    EXPECT_FLOAT_EQ(ps.bulletDamage(), 7.f * 1.5f + 6.f);

    // A level-15 bot at RANKED with permanent level 0: penalty 0.375, x 1.25.
    bs._maxHealth = 100;
    bs.maxHealthUpgradeLevel = 0;
    bot.upgradeManager->level = 15;
    EXPECT_FLOAT_EQ(bs.maxHealth(), 78.125f);
    EXPECT_FLOAT_EQ(bs.CurrentPenalty(), 0.375f);
    EXPECT_FLOAT_EQ(bs.penalty, 0.f); // reading a stat leaves the stored penalty alone
    bs.SetPenalty();
    EXPECT_FLOAT_EQ(bs.penalty, 0.375f);
    EXPECT_FLOAT_EQ(ps.CurrentPenalty(), 0.f);
    bot.upgradeManager->level = 1;
    EXPECT_FLOAT_EQ(bs.CurrentPenalty(), 0.725f);
    bot.upgradeManager->level = 45;
    EXPECT_FLOAT_EQ(bs.maxHealth(), 125.f); // the early penalty stops at level 30
    bs.maxHealthUpgradeLevel = 2;
    EXPECT_FLOAT_EQ(bs.maxHealth(), 1.25f * (100.f + 20.f));

    // Once the player reached level 50 every bot loses its penalty and gains up to 25 % over
    // five minutes.
    bot.upgradeManager->level = 1;
    bs.maxHealthUpgradeLevel = 0;
    Frames(600, 0.1f); // the clock at 60 s
    gc->HittedMaxLevel(true);
    EXPECT_FLOAT_EQ(bs.maxHealth(), 125.f);
    Frames(1500, 0.1f);
    const float t = (engine::Time::time() - gc->hittedMaxLevelTime) / 300.f;
    ASSERT_NEAR(t, 0.5f, 0.01f);
    EXPECT_NEAR(bs.CurrentPenalty(), -0.25f * t, 1e-5f);
    Frames(2000, 0.1f);
    EXPECT_FLOAT_EQ(bs.maxHealth(), 1.25f * 1.25f * 100.f); // the bonus stops growing at 25 %
    gc->HittedMaxLevel(false);
    EXPECT_FLOAT_EQ(bs.CurrentPenalty(), 0.725f);
}

TEST_F(Stats, StarBadgeFollowsTheTotalPermanentLevel) {
    // A tank of neither role keeps the levels it is given, so the badge alone is tested.
    AllReferencesManager& tank = MakeTank(Role::None);
    StatsManager& s = *tank.statsManager;
    engine::GameObject& one = scene->CreateGameObject("star1");
    engine::GameObject& two = scene->CreateGameObject("star2");
    engine::GameObject& three = scene->CreateGameObject("star3");
    s.star1 = &one;
    s.star2 = &two;
    s.star3 = &three;
    struct Case {
        int levels[8];
        int stars;
    };
    const Case cases[] = {
        {{4, 4, 4, 3, 0, 0, 0, 0}, 1}, // 15
        {{4, 4, 4, 4, 0, 0, 0, 0}, 2}, // 16, half of the full 32
        {{4, 4, 4, 4, 4, 4, 4, 4}, 3}, // 32
        {{0, 0, 0, 0, 0, 0, 0, 0}, 3}, // 0 keeps the badge shown before
        {{1, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        int* fields[8] = {&s.maxHealthUpgradeLevel,   &s.damageUpgradeLevel,     &s.speedUpgradeLevel,
                          &s.bodyDamageUpgradeLevel,  &s.healUpgradeLevel,       &s.attackSpeedUpgradeLevel,
                          &s.bulletSpeedUpgradeLevel, &s.penetrationUpgradeLevel};
        for (int i = 0; i < 8; ++i)
            *fields[i] = c.levels[i];
        EXPECT_EQ(s.SetUpgradeLevels(), c.stars);
        EXPECT_EQ(one.activeSelf(), c.stars == 1);
        EXPECT_EQ(two.activeSelf(), c.stars == 2);
        EXPECT_EQ(three.activeSelf(), c.stars == 3);
    }
}

TEST_F(Stats, BotsDrawTheirPermanentLevelsFromTheDifficulty) {
    AllReferencesManager& bot = MakeTank(Role::Bot);
    StatsManager& s = *bot.statsManager;
    gc->SetDifficulty("BEGINNER");
    s.SetUpgradeLevels();
    EXPECT_EQ(s.maxHealthUpgradeLevel + s.penetrationUpgradeLevel + s.speedUpgradeLevel, 0);
    gc->SetDifficulty("RANKED");
    bool above = false;
    for (int i = 0; i < 20; ++i) {
        s.SetUpgradeLevels();
        EXPECT_LE(s.maxHealthUpgradeLevel, 4);
        above = above || s.maxHealthUpgradeLevel > 0;
    }
    EXPECT_TRUE(above);
}

TEST_F(Stats, ALethalHitKillsOnceAndPaysExperiencePlusTen) {
    AllReferencesManager& bot = MakeTank(Role::Bot);
    StartLife(bot);
    StatsManager& s = *bot.statsManager;
    bot.upgradeManager->exp = 250.f;
    s.health = 20.f;
    EXPECT_EQ(s.TakeDamage(30.f, {1.f, 5.f, 0.f}, 3.f), 260.f);
    EXPECT_EQ(s.health, 0.f);
    EXPECT_TRUE(s.isDead);
    EXPECT_EQ(s.TakeDamage(30.f, {1.f, 0.f, 0.f}, 3.f), 0.f); // the same frame: no second reward
    s.ResetDead();
    EXPECT_FALSE(s.isDead);
}

TEST_F(Stats, ASurvivedHitPushesAwayFromTheAttacker) {
    AllReferencesManager& bot = MakeTank(Role::Bot);
    StartLife(bot);
    StatsManager& s = *bot.statsManager;
    const float before = s.health;
    EXPECT_EQ(s.TakeDamage(5.f, {0.f, 9.f, 2.f}, 3.f), 0.f);
    EXPECT_FLOAT_EQ(s.health, before - 5.f);
    engine::Vector3 v = bot.thisRb->velocity();
    EXPECT_NEAR(v.x, 0.f, 1e-5f);
    EXPECT_NEAR(v.y, 0.f, 1e-5f); // the vertical part of the direction is dropped
    EXPECT_NEAR(v.z, 3.f, 1e-4f); // unit direction x force / mass 1
}

TEST_F(Stats, OnlyABotsHitMovesTheOverheadHealthBar) {
    // A tank with neither controller takes neither the player's nor the bot's display branch.
    struct Case {
        Role role;
        float barAfterHit;
    };
    for (Case c : {Case{Role::Bot, 0.5f}, Case{Role::None, 1.f}}) {
        SCOPED_TRACE(c.role == Role::Bot ? "bot" : "no controller");
        AllReferencesManager& tank = MakeTank(c.role);
        StartLife(tank);
        StatsManager& s = *tank.statsManager;
        engine::Transform& bar = scene->CreateGameObject("HealthBar").transform();
        s.healthBarEnemy = &bar;
        if (tank.visibilityManager) tank.visibilityManager->isVisible = true;
        s.TakeDamage(s.maxHealth() * 0.5f, {1.f, 0.f, 0.f}, 0.f);
        EXPECT_NEAR(bar.localScale().x, c.barAfterHit, 1e-5f);
    }
}

TEST_F(Stats, ProtectedTanksTakeNoDamageNoPushAndGiveNoReward) {
    AllReferencesManager& bot = MakeTank(Role::Bot);
    StartLife(bot);
    StatsManager& s = *bot.statsManager;
    const float full = s.health;
    for (bool StatsManager::*flag : {&StatsManager::neverDie, &StatsManager::unbeatable}) {
        s.*flag = true;
        EXPECT_EQ(s.TakeDamage(1000.f, {1.f, 0.f, 0.f}, 10.f), 0.f);
        EXPECT_EQ(s.health, full);
        EXPECT_FALSE(s.isDead);
        EXPECT_EQ(bot.thisRb->velocity(), engine::Vector3(0.f));
        s.*flag = false;
    }
}

TEST_F(Stats, RegenerationWaitsFiveSecondsAfterTheLastHit) {
    AllReferencesManager& player = MakeTank(Role::Player);
    player.gameObject().SetActive(true);
    StartLife(player);
    StatsManager& s = *player.statsManager;
    const float full = s.maxHealth();
    s.TakeDamage(50.f, {1.f, 0.f, 0.f}, 0.f);
    Frames(294); // 4.9 s
    EXPECT_FLOAT_EQ(s.health, full - 50.f);
    s.TakeDamage(10.f, {1.f, 0.f, 0.f}, 0.f); // restarts the pause
    Frames(294);
    EXPECT_FLOAT_EQ(s.health, full - 60.f);
    EXPECT_EQ(s.RunningRoutinesNamed("HealthRegen"), 1); // never two at once
    Frames(12);
    EXPECT_GT(s.health, full - 60.f);
    Frames(60 * 60);
    EXPECT_FLOAT_EQ(s.health, full); // capped, and the routine has ended
    EXPECT_EQ(s.RunningRoutinesNamed("HealthRegen"), 0);
}

TEST_F(Stats, IncreasesKeepTheHealthFractionAndBrokenHealthIsRepaired) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    StatsManager& s = *player.statsManager;
    s.health = s.maxHealth() * 0.5f;
    s.IncreaseHealth(40.f);
    EXPECT_FLOAT_EQ(s.healthPercent(), 0.5f);
    s.health = std::nanf("");
    s.IncreaseHealth(10.f);
    EXPECT_FLOAT_EQ(s.healthPercent(), 1.f);
    // A full tank stays full when a health buff raises its maximum.
    s.ResetHealth();
    s.ApplyBuff(gc->GetBuffByID(2));
    EXPECT_FLOAT_EQ(s.healthPercent(), 1.f);
    s._reload = -5.f;
    EXPECT_EQ(s.timeBetweenSots(), 1.f); // no division by a non-positive reload
}

} // namespace
