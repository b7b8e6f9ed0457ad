// Experience, levels, upgrade points and the class tree.
#include "tests/game/support/MatchFixture.h"

#include "engine/core/GameObject.h"

#include <cmath>

using namespace polytank;
using testsupport::MatchFixture;

namespace {

struct Levels : MatchFixture {
    Levels() { Build(); }
    /// Experience that takes a fresh tank from level 1 to `level` (with a little to spare, as
    /// the level loop subtracts in float).
    float ExpTo(int level) const { return gc->GetTotalExpForLevel(level) + 0.05f; }
};

TEST_F(Levels, PointsAtTwoThenEveryLevelToFiftyThenEvenLevelsNeverASixtyFirst) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    UpgradeManager& um = *player.upgradeManager;
    int previous = 0;
    for (int target = 2; target <= 70; ++target) {
        um.EarnExp(gc->ExpPerLevel(um.level));
        ASSERT_EQ(um.level, target);
        const int granted = um.upgradesLeft - previous;
        previous = um.upgradesLeft;
        const int expected = target == 2 ? 2 : target <= 50 ? 1 : (target % 2 == 0 ? 1 : 0);
        EXPECT_EQ(granted, expected) << "level " << target;
    }
    EXPECT_EQ(um.upgradesLeft, 60);
    EXPECT_EQ(um.countUpgrades, 60);
    um.IncreaseUpgradesLeft();
    EXPECT_EQ(um.upgradesLeft, 60);
    // At the top level experience is still used up, but the level stays.
    um.EarnExp(gc->ExpPerLevel(70) * 3.5f);
    EXPECT_EQ(um.level, 70);
    EXPECT_LT(um.expForNextLevel, gc->ExpPerLevel(70));
    um.EarnExp(3.0e38f); // a reward too large to use up step by step ends at once
    EXPECT_EQ(um.level, 70);
    const float held = um.exp;
    um.EarnExp(std::nanf("")); // a broken reward is ignored rather than poisoning the score
    EXPECT_EQ(um.exp, held);
}

TEST_F(Levels, EachLevelGrowsTheTankAndItsHealth) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    UpgradeManager& um = *player.upgradeManager;
    EXPECT_FLOAT_EQ(player.thisTr->localScale().x, 0.5f);
    const float base = player.statsManager->_maxHealth;
    um.EarnExp(ExpTo(11));
    EXPECT_EQ(um.level, 11);
    EXPECT_NEAR(player.thisTr->localScale().x, 0.61f, 1e-5f);
    EXPECT_FLOAT_EQ(player.statsManager->_maxHealth, base + 100.f);
    um.EarnExp(ExpTo(47) - ExpTo(11));
    EXPECT_FLOAT_EQ(player.thisTr->localScale().x, 1.f);
}

TEST_F(Levels, OneLargeGainCrossesSeveralLevelsAndTheClassThresholds) {
    // Only one way up, so the bot's random choices are known.
    catalogue.classes.erase(catalogue.classes.begin() + 2);
    catalogue.cannons.erase(catalogue.cannons.begin() + 2);
    Build();
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    player.upgradeManager->level = 40; // lets the bot grow to level 80's total
    AllReferencesManager& bot = MakeTank(Role::Bot, "Enemy_0");
    StartLife(bot);
    UpgradeManager& um = *bot.upgradeManager;
    ASSERT_EQ(um.currentStage, 0);
    EXPECT_EQ(um.currentBaseUpgrade->name, "Mote");

    um.EarnExp(ExpTo(31) + 1.f);
    EXPECT_EQ(um.level, 31);
    // 2 + 29 points, all spent at once by the bot's controller (or kept when it has none).
    EXPECT_EQ(um.countUpgrades, 31);
    // Stage 1 at 15, and at once stage 2 because the bot is already past 30.
    EXPECT_EQ(um.currentStage, 2);
    ASSERT_NE(um.currentBaseUpgrade, nullptr);
    const std::string cls = um.currentBaseUpgrade->name;
    EXPECT_TRUE(cls == "Streak") << cls; // Strobe has no children, so only Ray leads here
    // The cannon set of the class is the one switched on.
    ASSERT_NE(um.currentCanon, nullptr);
    ASSERT_NE(um.currentCanon->parent, nullptr);
    EXPECT_EQ(um.currentCanon->parent->name(), cls);
    EXPECT_TRUE(um.currentCanon->parent->activeSelf());
    // Health counts the +10 per level again from the new class's base.
    EXPECT_FLOAT_EQ(bot.statsManager->_maxHealth,
                    100.f + 31.f * 10.f +
                        static_cast<float>(um.MAX_HEALTH) * um.currentBaseUpgrade->upgradeMaxHealth);
}

TEST_F(Levels, APlayerCrossingFifteenIsOfferedAClassAndKeepsTheRootUntilItChooses) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    UpgradeManager& um = *player.upgradeManager;
    um.EarnExp(ExpTo(13));
    const int points = um.upgradesLeft;
    um.EarnExp(ExpTo(16) - ExpTo(13));
    EXPECT_EQ(um.level, 16);
    EXPECT_EQ(um.upgradesLeft, points + 3);
    EXPECT_EQ(um.currentStage, 0);
    // Choosing a stage-1 class at level 31 is followed by the stage-2 offer; the class taken
    // counts the points spent with its own increments.
    um.Upgrade(UpgradeType::MAX_HEALTH);
    um.Upgrade(UpgradeType::MAX_HEALTH);
    um.EarnExp(ExpTo(31) - ExpTo(16));
    um.SetBaseUpgrade(gc->GetUpgradeByName("Ray"));
    EXPECT_EQ(um.currentStage, 1);
    EXPECT_FLOAT_EQ(player.statsManager->_maxHealth, 100.f + 2.f * 20.f + 31.f * 10.f);
}

TEST_F(Levels, SpendingRespectsPointsLeftAndTheTenPointCap) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    UpgradeManager& um = *player.upgradeManager;
    const float reload = player.statsManager->_reload;
    um.Upgrade(UpgradeType::RELOAD); // no points yet
    EXPECT_EQ(um.RELOAD, 0);
    um.EarnExp(ExpTo(20));
    ASSERT_EQ(um.upgradesLeft, 20);
    for (int i = 0; i < 11; ++i)
        um.Upgrade(UpgradeType::RELOAD);
    EXPECT_EQ(um.RELOAD, 10);
    EXPECT_EQ(um.upgradesLeft, 10); // the eleventh point was refused and kept
    EXPECT_FLOAT_EQ(player.statsManager->_reload, reload + 10.f * 0.2f);
}

TEST_F(Levels, ABotsCeilingRefusesAGainWhole) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    player.upgradeManager->level = 12; // ceiling 32
    AllReferencesManager& bot = MakeTank(Role::Bot, "Enemy_0");
    StartLife(bot);
    UpgradeManager& um = *bot.upgradeManager;
    const float ceiling = gc->GetTotalExpForLevel(32);
    um.EarnExp(ceiling - 100.f);
    const float exp = um.exp;
    const int level = um.level;
    um.EarnExp(100.f); // would reach the ceiling exactly
    EXPECT_EQ(um.exp, exp);
    EXPECT_EQ(um.level, level);
    um.EarnExp(99.f);
    EXPECT_EQ(um.exp, exp + 99.f);
    EXPECT_LT(um.exp, ceiling);

    struct Case {
        int playerLevel;
        int ceilingLevel;
    };
    for (Case c : {Case{1, 1}, Case{9, 9}, Case{10, 30}, Case{29, 49}, Case{30, 70}}) {
        player.upgradeManager->level = c.playerLevel;
        StartLife(bot);
        bot.upgradeManager->EarnExp(gc->GetTotalExpForLevel(c.ceilingLevel));
        EXPECT_EQ(bot.upgradeManager->exp, 0.f) << c.playerLevel;
        // While the player is at level 1 the ceiling's total is 0: bots gain nothing at all.
        const float below = std::max(gc->GetTotalExpForLevel(c.ceilingLevel) - 1.f, 0.5f);
        bot.upgradeManager->EarnExp(below);
        EXPECT_EQ(bot.upgradeManager->exp, c.playerLevel == 1 ? 0.f : below) << c.playerLevel;
    }
}

TEST_F(Levels, ABotTakesARandomBuffFromLevelSixtyAndShowsItsEffect) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    player.upgradeManager->level = 40;
    AllReferencesManager& bot = MakeTank(Role::Bot, "Enemy_0");
    StartLife(bot);
    UpgradeManager& um = *bot.upgradeManager;
    um.EarnExp(ExpTo(59));
    ASSERT_EQ(um.level, 59);
    EXPECT_EQ(um.currentBuff, nullptr);
    um.EarnExp(gc->ExpPerLevel(59));
    ASSERT_EQ(um.level, 60);
    ASSERT_NE(um.currentBuff, nullptr);
    EXPECT_EQ(bot.statsManager->currentBuff, um.currentBuff);
    const bool damage = um.currentBuff->type == BuffType::DAMAGE;
    EXPECT_EQ(um.buffDamage->activeSelf(), damage);
    EXPECT_EQ(um.buffHealth->activeSelf(), !damage);
    StartLife(bot);
    EXPECT_FALSE(um.buffDamage->activeSelf() || um.buffHealth->activeSelf());
}

TEST_F(Levels, DeveloperLevelsEarnOneLevelAtATime) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    player.upgradeManager->Debug_EarnLevel(5);
    EXPECT_EQ(player.upgradeManager->level, 6);
    player.upgradeManager->Debug_EarnLevel(0);
    player.upgradeManager->Debug_EarnLevel(-2);
    EXPECT_EQ(player.upgradeManager->level, 6);
    player.upgradeManager->maxedLevel = true;
    player.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(player.upgradeManager->level, 70);
}

} // namespace
