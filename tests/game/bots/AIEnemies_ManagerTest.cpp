// Bot spawning: creation and naming, placement away from the player, bodies and colours,
// starting levels, respawn on death and the restart cull of bots far above the player.
#include "tests/game/bots/BotWorld.h"

#include "game/persistence/Prefs_Players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace bots_test {
namespace {

// Spawns bots through AIEnemies_Manager and follows them through creation, body and colour,
// starting level, death and return. A player, a skin catalogue or a blocked floor is set up before
// StartSpawner, because the bots are placed and dressed during that call. A spawned bot can be
// reached by name in EnemiesAI, by index in enemiesInOrder and as a transform in gc->Enemies, and
// the three have to agree. The level tests use a single bot instead and call InitializeValues many
// times, so that random draws can be checked as rates.
struct SpawnTest : ::testing::Test, BotWorld {
    // Null until Catalogue has run, so a test that reads it must call Catalogue first.
    Prefs_Players* prefs = nullptr;

    /// The scene's skin catalogue with two skins, as the store set-up leaves it.
    void Catalogue(AIEnemies_Manager& spawner) {
        prefs = &scene.CreateGameObject("Prefs_Players").AddComponent<Prefs_Players>();
        prefs->DefaultColumn = "Crimson";
        // One skin goes into each list, one unlocked and one locked. Bots are expected to wear
        // both, so the lock does not hold for them.
        prefs->Players_SetUp = {{"Crimson", "unlocked", 0, 1, nullptr, nullptr, nullptr}};
        prefs->PlayersHats_SetUp = {{"Facet", "locked", 300, 2, nullptr, nullptr, nullptr}};
        prefs->PlayersSave_Creation();
        spawner.prefs_Players = prefs;
    }
    // Gives the first active child under Mesh/Bodies, or null if none is on. A second active body
    // would go unnoticed here, so the skin test checks separately that Default is off.
    static Transform* ActiveBody(AIMovement& ai) {
        Transform* bodies = ai.transform().Find("Mesh/Bodies");
        for (int i = 0; i < bodies->childCount(); ++i)
            if (bodies->GetChild(i)->gameObject().activeSelf()) return bodies->GetChild(i);
        return nullptr;
    }
    static int Level(const AIMovement& ai) { return ai.referencesManager->upgradeManager->level; }
};

TEST_F(SpawnTest, BotsAreCreatedNamedAndPlacedInOrder) {
    AIEnemies_Manager& spawner = Spawner(3);
    StartSpawner();
    ASSERT_EQ(gc->Enemies.size(), 3u);
    std::set<std::string> nicknames;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Enemy_" + std::to_string(i);
        ASSERT_NE(gc->Enemies[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(gc->Enemies[static_cast<std::size_t>(i)]->gameObject().name(), name);
        ASSERT_TRUE(spawner.EnemiesAI.count(name));
        AIMovement& ai = *spawner.EnemiesAI[name];
        EXPECT_EQ(&ai.transform(), gc->Enemies[static_cast<std::size_t>(i)]);
        EXPECT_EQ(spawner.enemiesInOrder[static_cast<std::size_t>(i)], &ai);
        EXPECT_TRUE(ai.gameObject().activeInHierarchy());
        const Vector3 p = ai.transform().position();
        EXPECT_LE(std::abs(p.x), gv->SpawnBounds.x);
        EXPECT_LE(std::abs(p.z), gv->SpawnBounds.z);
        EXPECT_FLOAT_EQ(p.y, gv->heightSpawn);
        EXPECT_FALSE(ai.displayName.empty());
        nicknames.insert(ai.displayName);
    }
    EXPECT_EQ(nicknames.size(), 3u);
    // A first spawn must not count as a death, although a respawn later does.
    EXPECT_EQ(spawner.deaths, 0);
}

TEST_F(SpawnTest, WithoutSkinsEveryBotWearsThePlainBodyInAPaletteColour) {
    AIEnemies_Manager& spawner = Spawner(8);
    // Skins are on offer here, so the plain bodies come from the spawner's untouched
    // possibilityBodies and not from an empty catalogue.
    Catalogue(spawner);
    StartSpawner();
    for (AIMovement* ai : spawner.enemiesInOrder) {
        Transform* body = ActiveBody(*ai);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().name(), "Default");
        // The material holds its colour as floats; converting to bytes makes an exact match with
        // the palette possible.
        Color32 c = Color32::From(body->GetComponent<MeshRenderer>()->material.color);
        EXPECT_TRUE(c == spawner.EnemiesColor[0] || c == spawner.EnemiesColor[1]);
        EXPECT_EQ(ai->StartColor, c);
        EXPECT_EQ(ai->referencesManager->rotateType, RotateType::CANNON);
        EXPECT_EQ(ai->referencesManager->currentBodieTr, body);
    }
}

TEST_F(SpawnTest, WithSkinsOnlyEveryBotWearsACatalogueBody) {
    AIEnemies_Manager& spawner = Spawner(8);
    spawner.possibilityBodies = 1.f;
    Catalogue(spawner);
    StartSpawner();
    std::set<std::string> seen;
    for (AIMovement* ai : spawner.enemiesInOrder) {
        Transform* body = ActiveBody(*ai);
        ASSERT_NE(body, nullptr);
        const std::string& name = body->gameObject().name();
        ASSERT_TRUE(name == "Crimson" || name == "Facet") << name;
        seen.insert(name);
        EXPECT_FALSE(ai->transform().Find("Mesh/Bodies/Default")->gameObject().activeSelf());
        EXPECT_EQ(static_cast<int>(ai->referencesManager->rotateType), prefs->ReturnRotateType(name));
        EXPECT_EQ(ai->referencesManager->currentBodieTr, body);
    }
    // If both skins are equally likely, eight bots all wearing the same one would come up once in
    // 128 runs.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SpawnTest, BotsKeepAwayFromThePlayerEvenWhenItIsSwitchedOff) {
    Player(10, -5);
    // A switched-off player still has a position, and the spawner has to keep its distance from
    // that.
    gc->player->gameObject().SetActive(false);
    AIEnemies_Manager& spawner = Spawner(30, 35.f);
    StartSpawner();
    for (AIMovement* ai : spawner.enemiesInOrder)
        EXPECT_GE(Vec::Distance(ai->transform().position(), gc->player->position()), 35.f);
}

TEST_F(SpawnTest, AFullArenaStillGetsItsBotsWithoutHanging) {
    // One shape as large as the arena: no spot is ever free.
    GameObject& blanket = Shape(0, 0, "Blanket");
    blanket.GetComponent<CircleCollider>()->SetRadius(200.f);
    // One step lets the physics take in the enlarged circle before the spawner looks for free
    // spots.
    Steps(1);
    AIEnemies_Manager& spawner = Spawner(3);
    StartSpawner();
    // The search for a spot has to end after a limited number of tries and then accept a taken
    // one.
    for (AIMovement* ai : spawner.enemiesInOrder)
        EXPECT_TRUE(ai->gameObject().activeInHierarchy());
}

TEST_F(SpawnTest, AnEmptyNicknamePoolStillNamesEveryBot) {
    GameValues_Manager::Names.clear();
    AIEnemies_Manager& spawner = Spawner(3);
    StartSpawner();
    std::set<std::string> nicknames;
    for (AIMovement* ai : spawner.enemiesInOrder) {
        EXPECT_FALSE(ai->displayName.empty());
        nicknames.insert(ai->displayName);
    }
    // The substitute names must differ from one another, not merely be filled in.
    EXPECT_EQ(nicknames.size(), 3u);
}

TEST_F(SpawnTest, ADeadBotIsBackAtOnceElsewhereWithANewLife) {
    AIEnemies_Manager& spawner = Spawner(2);
    StartSpawner();
    AIMovement& ai = *spawner.enemiesInOrder[0];
    // Health and flag are set by hand to the state a killing hit leaves. No frame runs after Die,
    // so the return has to happen inside that call.
    ai.referencesManager->statsManager->health = 0.f;
    ai.referencesManager->statsManager->isDead = true;
    const Vector3 before = ai.transform().position();
    ai.Die();
    EXPECT_TRUE(ai.gameObject().activeInHierarchy());
    EXPECT_NE(ai.transform().position(), before);
    EXPECT_FALSE(ai.referencesManager->statsManager->isDead);
    EXPECT_FLOAT_EQ(ai.referencesManager->statsManager->health,
                    ai.referencesManager->statsManager->maxHealth());
    EXPECT_EQ(spawner.deaths, 1);
}

// ---- Starting levels -----------------------------------------------------------------------------

TEST_F(SpawnTest, StartingLevelsAreDrawnAroundTwiceThePlayersLevel) {
    Player(0, 0, 12); // ceiling at level 32
    AIMovement& ai = Bot(30, 30);
    const int draws = 1000;
    int refused = 0, lowest = 100, highest = 0;
    double sum = 0;
    for (int i = 0; i < draws; ++i) {
        ai.InitializeValues();
        const int level = Level(ai);
        // Level 1 marks a refused draw, as the lowest accepted one is far above it. Refused draws
        // are counted apart, so they do not distort the range and the mean.
        if (level == 1) {
            ++refused;
            continue;
        }
        // 2L - 10 .. 2L + 9 levels' worth, the last two refused; the rare high draw of
        // 2L + 20 .. 2L + 59 always is.
        EXPECT_GE(level, 13);
        EXPECT_LE(level, 31);
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
        sum += level;
    }
    // The ordinary draw has 20 values, 14 to 33, and the ceiling of 32 refuses two of them. With
    // the 8 % of high draws that makes 0.08 + 0.092 = 0.172.
    EXPECT_NEAR(static_cast<double>(refused) / draws, 0.08 + 0.92 * 2.0 / 20.0, 0.03);
    EXPECT_LE(lowest, 14);
    EXPECT_GE(highest, 30);
    // The accepted offers run evenly from 14 to 31, and the middle of that range is 22.5.
    EXPECT_NEAR(sum / (draws - refused), 22.5, 1.0);
}

TEST_F(SpawnTest, OffersAtOrPastTheBotCeilingLeaveTheBotAtItsResetState) {
    Player(0, 0, 20); // ceiling at level 40
    AIMovement& ai = Bot(30, 30);
    int reset = 0, kept = 0;
    for (int i = 0; i < 400; ++i) {
        ai.InitializeValues();
        const int level = Level(ai);
        if (level == 1) {
            ++reset;
            // A refused offer must leave no experience behind, not even part of it.
            EXPECT_EQ(ai.referencesManager->upgradeManager->exp, 0.f);
        } else {
            ++kept;
            EXPECT_GE(level, 30);
            EXPECT_LE(level, 39);
        }
    }
    // 30 .. 49 levels' worth in 92 % of spawns, of which 40 .. 49 is refused; all 60 .. 99 are.
    EXPECT_NEAR(static_cast<double>(reset) / 400, 0.08 + 0.92 * 0.5, 0.07);
    EXPECT_GT(kept, 0);
}

TEST_F(SpawnTest, RestartKillsOnlyBotsMoreThanFortyLevelsAbove) {
    AllReferencesManager& player = Player(0, 0, 5);
    AIEnemies_Manager& spawner = Spawner(2);
    StartSpawner();
    AIMovement& high = *spawner.enemiesInOrder[0];
    AIMovement& spared = *spawner.enemiesInOrder[1];
    gc->aiEnemies_Manager = &spawner; // found on the first frame in a running match
    // The player is at level 5, so the limit is 45: level 46 is one above it, and 45 sits exactly
    // on it and is spared.
    high.referencesManager->upgradeManager->level = 46;
    spared.referencesManager->upgradeManager->level = 45;
    gc->KillHighEnemies();
    EXPECT_EQ(spawner.deaths, 1);
    // The killed bot is already back with a new life, so its level is no longer 46 and must not
    // exceed the player's 5.
    EXPECT_LE(Level(high), player.upgradeManager->level);
    EXPECT_EQ(Level(spared), 45);
}

} // namespace
} // namespace bots_test
