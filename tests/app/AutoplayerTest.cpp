// The autoplayer's decisions, read off the controls it writes: where it aims and drives, which
// stat key it presses, which class or buff it takes when one is due, and how its skill shows:
// aim that wanders at low skill, and a step out of the line of a bot's shot. It sizes bots up by
// their own level, heads for the thickest shapes and backs off towards open floor.
#include "app/autoplay/Autoplayer.h"
#include "app/scenes/MatchBuilders.h"

#include "tests/game/tank/PlayerTankScene.h"

#include "engine/physics/Collider.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/weapons/BulletLogic.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace playertest;

struct Autoplayer : ::testing::Test {
    PlayerTankScene s;
    app::Autoplayer* autoplayer = nullptr;
    InputState in;

    void SetUp() override {
        autoplayer = &s.scene.CreateGameObject("Autoplayer").AddComponent<app::Autoplayer>();
        autoplayer->player = s.hub;
        s.Spawn({0.f, 1.f, 0.f});
        s.Frame();
    }
    void Shape(Vector3 at) {
        GameObject& shape = s.scene.CreateGameObject("Shape");
        shape.SetLayer(app::MatchLayers::Shape);
        shape.transform().SetPosition(at);
        shape.AddComponent<CircleCollider>().SetRadius(0.6f);
    }
    void Bot(Vector3 at) {
        GameObject& bot = s.scene.CreateGameObject("Bot");
        bot.SetLayer(app::MatchLayers::Tank);
        bot.transform().SetPosition(at);
        bot.AddComponent<CircleCollider>().SetRadius(0.8f);
    }
    /// A bot as the match builds one: the hub and level on the root, the body collider on a child.
    void LeveledBot(Vector3 at, int level) {
        GameObject& bot = s.scene.CreateGameObject("Enemy");
        bot.transform().SetPosition(at);
        auto& hub = bot.AddComponent<AllReferencesManager>();
        hub.isAI = true;
        hub.upgradeManager = &bot.AddComponent<UpgradeManager>();
        hub.upgradeManager->level = level;
        GameObject& body = s.scene.CreateGameObject("Body", &bot.transform());
        body.SetLayer(app::MatchLayers::Tank);
        body.AddComponent<CircleCollider>().SetRadius(0.5f);
    }
    /// Shapes the arena knows of but the tank cannot see yet: off screen they have no collider.
    void UnseenShapes(std::initializer_list<Vector3> at) {
        if (!s.hub->shapes_Manager)
            s.hub->shapes_Manager =
                &s.scene.CreateGameObject("Shapes_Manager").AddComponent<Shapes_Manager>();
        for (const Vector3& p : at) {
            GameObject& shape = s.scene.CreateGameObject(
                "Cube_" + std::to_string(s.hub->shapes_Manager->ShapesValues.size()));
            shape.transform().SetPosition(p);
            s.hub->shapes_Manager->ShapesValues[shape.name()].shapeTakeDamage =
                &shape.AddComponent<ShapeTakeDamage>();
        }
    }
    void Arena(float halfSize) { s.values->SpawnBounds = {halfSize, 1.f, halfSize}; }
    void Drive() {
        in.BeginFrame();
        autoplayer->Drive(in);
    }
};

TEST_F(Autoplayer, AimsAtTheNearestShapeAndClosesInOnIt) {
    Shape({12.f, 1.f, 0.f});
    Shape({-20.f, 1.f, 0.f});
    Drive();
    EXPECT_TRUE(in.gamepadConnected);
    EXPECT_NEAR(in.gamepadRightStick.x, 1.f, 1e-3f);
    EXPECT_NEAR(in.gamepadRightStick.y, 0.f, 1e-3f);
    EXPECT_GT(in.gamepadLeftStick.x, 0.f) << "farther than the distance it keeps: it closes in";
    EXPECT_NEAR(glm::length(in.gamepadLeftStick), 1.f, 1e-3f);
}

TEST_F(Autoplayer, HurtItKeepsFiringButBacksAway) {
    Shape({6.f, 1.f, 0.f});
    s.stats->health = 0.3f * s.stats->maxHealth();
    Drive();
    EXPECT_NEAR(in.gamepadRightStick.x, 1.f, 1e-3f);
    EXPECT_LT(in.gamepadLeftStick.x, 0.f);
}

// Shapes pay better than duels with bots that outgrow the player: a gun tank keeps a bot at a
// distance and fires at it as it goes, while a rammer, which has to touch what it fights, drives in.
TEST_F(Autoplayer, AGunTankBacksAwayFromABotThatARammerDrivesInto) {
    Bot({16.f, 1.f, 0.f}); // beyond the distance kept from a bot being fought
    Drive();
    EXPECT_NEAR(in.gamepadRightStick.x, 1.f, 1e-3f) << "fires at the bot";
    EXPECT_LT(in.gamepadLeftStick.x, 0.f) << "while backing away from it";

    // Past the careful start of a life, when every bot is kept away whatever the class.
    autoplayer->cautionSeconds = 0.f;
    BaseUpgrade* const gunClass = s.upgrades->currentBaseUpgrade;
    BaseUpgrade rammer = *gunClass;
    rammer.cannonType = CannonType::NO_CANNONS;
    s.upgrades->currentBaseUpgrade = &rammer;
    Drive();
    EXPECT_NEAR(in.gamepadRightStick.x, 1.f, 1e-3f);
    EXPECT_GT(in.gamepadLeftStick.x, 0.5f) << "a rammer heads for it";
    s.upgrades->currentBaseUpgrade = gunClass; // the test's class goes out of scope
}

// Bots are sized up by their own level, read from the tank a body collider belongs to: a rammer
// past the careful start of its life drives into a bot near its level and backs away from one
// far above it.
TEST_F(Autoplayer, ARammerJudgesEachBotByItsLevel) {
    autoplayer->cautionSeconds = 0.f;
    BaseUpgrade* const gunClass = s.upgrades->currentBaseUpgrade;
    BaseUpgrade rammer = *gunClass;
    rammer.cannonType = CannonType::NO_CANNONS;
    s.upgrades->currentBaseUpgrade = &rammer;
    LeveledBot({0.f, 1.f, 12.f}, s.upgrades->level + 30);
    LeveledBot({-12.f, 1.f, 0.f}, s.upgrades->level);
    s.Frame();
    Drive();
    EXPECT_LT(in.gamepadLeftStick.y, 0.f) << "away from the much stronger bot";
    EXPECT_LT(in.gamepadLeftStick.x, 0.f) << "and on to the one it can take";
    s.upgrades->currentBaseUpgrade = gunClass;
}

// With nothing in sight it drives to where the shapes lie thick, not to the nearest stray one.
TEST_F(Autoplayer, WithNothingInSightItHeadsForTheThickestShapes) {
    Arena(49.f);
    UnseenShapes({{-26.f, 1.f, 0.f}});
    for (int i = 0; i < 12; ++i)
        UnseenShapes({{26.f + static_cast<float>(i % 4), 1.f, 26.f + static_cast<float>(i / 4)}});
    Drive();
    EXPECT_EQ(in.gamepadRightStick, Vector2(0.f)) << "nothing to fire at yet";
    EXPECT_GT(in.gamepadLeftStick.x, 0.5f);
    EXPECT_GT(in.gamepadLeftStick.y, 0.5f);
}

// Backing off from a bot that has it pinned in a corner, it slides out along a wall instead of
// pressing into the corner, where the screen shows mostly the ground outside.
TEST_F(Autoplayer, BacksOffTowardsOpenFloorNotIntoACorner) {
    Arena(49.f);
    s.tank->transform().SetPosition({40.f, 1.f, 40.f});
    Bot({32.f, 1.f, 32.f});
    s.Frame();
    Drive();
    const Vector2 move = in.gamepadLeftStick;
    const Vector2 intoCorner = Vec::Normalized(Vector2(1.f, 1.f));
    EXPECT_LT(glm::dot(move, intoCorner), 0.6f);
    EXPECT_GT(glm::dot(move, intoCorner), -0.5f) << "still not towards the bot";
}

TEST_F(Autoplayer, WithNothingInSightItWandersWithoutFiring) {
    Drive();
    EXPECT_EQ(in.gamepadRightStick, Vector2(0.f));
    EXPECT_GT(glm::length(in.gamepadLeftStick), 0.9f);
}

TEST_F(Autoplayer, SpendsEachPointWithAFreshPressOfTheStatsKey) {
    s.upgrades->upgradesLeft = 1;
    Drive();
    // Reload heads the plan; its row is the seventh.
    EXPECT_TRUE(in.held[static_cast<int>(KeyCode::Alpha7)]);
    EXPECT_TRUE(in.down[static_cast<int>(KeyCode::Alpha7)]);
    EXPECT_EQ(autoplayer->pointsSpent, 1);
    s.upgrades->upgradesLeft = 0; // the press was spent
    Drive();
    EXPECT_FALSE(in.held[static_cast<int>(KeyCode::Alpha7)]) << "let go, so the next press is a new one";
    EXPECT_EQ(autoplayer->pointsSpent, 1);
}

TEST_F(Autoplayer, TakesEachClassWhenDueThenABuffOnceTheTreeEnds) {
    BuffInfo nothing, damage;
    damage.type = BuffType::DAMAGE;
    damage.bulletDamage = 0.2f;
    s.rules->buffs = {nothing, damage};
    s.upgrades->Debug_EarnLevel(59); // level 60: every class step and the buff are due
    ASSERT_EQ(s.upgrades->level, 60);

    Drive();
    EXPECT_EQ(s.upgrades->currentBaseUpgrade->name, "Axis");
    EXPECT_EQ(s.upgrades->currentBuff, nullptr) << "one offer a frame, the class first";
    Drive();
    EXPECT_EQ(s.upgrades->currentBaseUpgrade->name, "Tangent");
    Drive();
    // The tree ends at the third class, so the next offer is the buff.
    EXPECT_EQ(s.upgrades->currentBaseUpgrade->name, "Tangent");
    ASSERT_NE(s.upgrades->currentBuff, nullptr);
    EXPECT_EQ(s.upgrades->currentBuff->type, BuffType::DAMAGE);
    Drive();
    EXPECT_EQ(autoplayer->classesTaken, 2);
    EXPECT_EQ(autoplayer->buffsTaken, 1);
}

TEST_F(Autoplayer, ADeadTankIsLeftAlone) {
    Shape({6.f, 1.f, 0.f});
    s.player->Die();
    Drive();
    EXPECT_EQ(in.gamepadRightStick, Vector2(0.f));
    EXPECT_EQ(in.gamepadLeftStick, Vector2(0.f));
}

TEST_F(Autoplayer, ItsAimWandersWithLowSkillAndIsTrueAtFullSkill) {
    Shape({12.f, 1.f, 0.f});
    for (float skill : {1.f, 0.f}) {
        autoplayer->skill = skill;
        float widest = 0.f;
        for (int i = 0; i < 60; ++i) {
            s.Frame(0.05f);
            Drive();
            const Vector2 aim = in.gamepadRightStick;
            widest = std::max(widest, std::fabs(std::atan2(aim.y, aim.x)) * Mathf::Rad2Deg);
        }
        if (skill == 1.f)
            EXPECT_LT(widest, 0.5f) << "true aim (the target does not move)";
        else {
            EXPECT_GT(widest, 3.f) << "a beginner misses";
            EXPECT_LE(widest, autoplayer->maxAimErrorDegrees + 0.5f);
        }
    }
}

TEST_F(Autoplayer, StepsOutOfTheLineOfABotsShotWhenSkilled) {
    // A bot's shot 6 units off, flying straight at the tank along -x.
    GameObject& bot = s.scene.CreateGameObject("Bot");
    auto& botHub = bot.AddComponent<AllReferencesManager>();
    botHub.isAI = true;
    GameObject& shot = s.scene.CreateGameObject("100");
    shot.SetLayer(app::MatchLayers::Bullet);
    shot.transform().SetPosition({6.f, 1.f, 0.4f});
    shot.transform().SetRotation(Quat::Euler(0.f, -90.f, 0.f));
    shot.AddComponent<CircleCollider>().SetIsTrigger(true);
    shot.AddComponent<BulletLogic>().localReferencesManager = &botHub;
    ASSERT_LT(shot.transform().forward().x, -0.99f);
    s.Frame();

    autoplayer->skill = 0.f;
    for (int i = 0; i < 10; ++i) {
        s.Frame(0.25f);
        Drive();
    }
    EXPECT_EQ(autoplayer->dodges, 0) << "a beginner never sees it coming";

    autoplayer->skill = 1.f;
    s.Frame(0.25f);
    Drive();
    EXPECT_EQ(autoplayer->dodges, 1);
    // The shot passes just on the +z side of the tank's centre: the step is towards -z.
    EXPECT_LT(in.gamepadLeftStick.y, -0.7f);
}

TEST_F(Autoplayer, EarlyInALifeEvenARammerKeepsAwayFromBots) {
    BaseUpgrade rammer = *s.upgrades->currentBaseUpgrade;
    BaseUpgrade* const gunClass = s.upgrades->currentBaseUpgrade;
    rammer.cannonType = CannonType::NO_CANNONS;
    s.upgrades->currentBaseUpgrade = &rammer;
    Bot({16.f, 1.f, 0.f});
    Drive();
    EXPECT_LT(in.gamepadLeftStick.x, 0.f) << "just back in the arena: it backs away";
    s.upgrades->currentBaseUpgrade = gunClass;
}

} // namespace
