// Gems: names, pickup by the player's tank and by its shots, bots only push them, and
// gems off screen freeze.

#include "tests/game/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

// Fills a small arena through Diamonds_Manager and reads its gems back as children of
// DiamondsParent, by index. Tanks are added before Start and armed after it, because Start runs
// the deferred creation and Arm then sets the health and role flags the hit rules read. Contacts
// go through Touch, so the counter and the gem's place are compared right after the call, with no
// frame in between. The index given here has to be below startDiamond.
engine::GameObject& Gem(ArenaScene& a, int i) {
    return a.diamonds->DiamondsParent->transform().GetChild(i)->gameObject();
}

TEST(Diamonds, AreNamedByIndexAndPlacedInsideTheBounds) {
    ArenaConfig config;
    config.startDiamond = 2;
    ArenaScene a(config);
    a.Start();
    ASSERT_EQ(a.diamonds->DiamondsParent->transform().childCount(), 2);
    EXPECT_EQ(Gem(a, 0).name(), "Diamond_0");
    EXPECT_EQ(Gem(a, 1).name(), "Diamond_1");
    for (int i = 0; i < 2; ++i) {
        engine::Vector3 p = Gem(a, i).transform().position();
        EXPECT_TRUE(Gem(a, i).activeSelf());
        // SpawnBounds reaches equally far to both sides of the origin, so the absolute value
        // covers both edges.
        EXPECT_LE(std::fabs(p.x), a.arena->SpawnBounds.x);
        EXPECT_FLOAT_EQ(p.y, 1.5f); // the template's own height
    }
}

TEST(Diamonds, PlayerTouchCollectsExactlyOneAndTheGemJumpsAtOnce) {
    ArenaConfig config;
    config.startDiamond = 1;
    ArenaScene a(config);
    TestTank player = a.Tank("player", true, 0.f, 0.f);
    a.Start();
    ArenaScene::Arm(player, true);
    engine::GameObject& gem = Gem(a, 0);
    engine::Vector3 before = gem.transform().position();
    // Touch tells the gem first, then the tank if both are still active. A count of exactly 1
    // shows that one contact reported from two sides pays once.
    a.Touch(*gem.GetComponent<engine::Collider>(), *player.collider);
    EXPECT_EQ(a.hud->Consumables, 1);
    EXPECT_NE(gem.transform().position(), before);
    EXPECT_TRUE(gem.activeSelf());
}

TEST(Diamonds, BotTouchPushesTheGemAwayAndCollectsNothing) {
    ArenaConfig config;
    config.startDiamond = 1;
    ArenaScene a(config);
    TestTank bot = a.Tank("Enemy_0", false, 0.f, 0.f);
    a.Start();
    ArenaScene::Arm(bot, false);
    engine::GameObject& gem = Gem(a, 0);
    gem.transform().SetPosition({2.f, 1.5f, 0.f});
    bot.root->transform().SetPosition({0.f, 1.f, 0.f});
    a.Touch(*gem.GetComponent<engine::Collider>(), *bot.collider);
    EXPECT_EQ(a.hud->Consumables, 0);
    EXPECT_GT(gem.GetComponent<DiamondLogic>()->drift.moveDirection.x, 0.f);
    // The contact sets a direction and leaves the place alone; no frame has run, so x is still 2.
    // A collected gem would have jumped.
    EXPECT_FLOAT_EQ(gem.transform().position().x, 2.f);
}

TEST(Diamonds, ShotsCollectForThePlayerAndFlyOnFree) {
    ArenaConfig config;
    config.startDiamond = 1;
    ArenaScene a(config);
    TestTank player = a.Tank("player", true, 20.f, 20.f);
    TestTank bot = a.Tank("Enemy_0", false, -20.f, -20.f);
    a.Start();
    ArenaScene::Arm(player, true);
    ArenaScene::Arm(bot, false);
    engine::GameObject& gem = Gem(a, 0);
    // The bot's shot goes first at the same gem, so the later count of 1 can come from the
    // player's shot alone.
    BulletLogic& botShot = a.Bullet(bot, 0.f, 0.f, 2.f);
    a.Touch(ArenaScene::ColliderOf(botShot), *gem.GetComponent<engine::Collider>());
    EXPECT_EQ(a.hud->Consumables, 0);

    BulletLogic& shot = a.Bullet(player, 0.f, 0.f, 2.f);
    engine::Vector3 before = gem.transform().position();
    a.Touch(ArenaScene::ColliderOf(shot), *gem.GetComponent<engine::Collider>());
    EXPECT_EQ(a.hud->Consumables, 1);
    EXPECT_NE(gem.transform().position(), before);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    EXPECT_EQ(shot.penetrationEaten, 0.f);
}

TEST(Diamonds, OffScreenGemsFreezeAndCannotBeCollected) {
    ArenaConfig config;
    config.startDiamond = 1;
    ArenaScene a(config);
    a.Start();
    engine::GameObject& gem = Gem(a, 0);
    EXPECT_TRUE(gem.GetComponent<DiamondLogic>()->enabled());
    // The floor is 60 wide, so a camera 5000 away sees none of it. The next frame lets the gem
    // notice.
    a.camera->transform().SetPosition({5000.f, 120.f, 0.f});
    a.Frame();
    EXPECT_FALSE(gem.GetComponent<DiamondLogic>()->enabled());
    EXPECT_FALSE(gem.GetComponent<engine::Collider>()->enabled());
    engine::Vector3 frozen = gem.transform().position();
    a.Seconds(0.5f);
    EXPECT_EQ(gem.transform().position(), frozen);
}

} // namespace
} // namespace arenatest
