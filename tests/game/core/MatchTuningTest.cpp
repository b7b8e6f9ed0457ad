// The tuning file: the shipped one loads with the numbers the match was tuned with, a partial
// one keeps the defaults for what it leaves out, and a broken one is refused with the file and
// the field named.
#include "game/core/MatchTuning.h"

#include <gtest/gtest.h>

using namespace polytank;

namespace {

TEST(ShippedTuning, LoadsWithTheMatchsNumbers) {
    MatchTuning t;
    std::string error;
    ASSERT_TRUE(LoadMatchTuning(t, error)) << error;
    EXPECT_EQ(t.arena.floorSize, 100.f);
    EXPECT_EQ(t.shapes.startShapes, 400);
    EXPECT_EQ(t.shapes.possibilityCube + t.shapes.possibilityPyramid + t.shapes.possibilityIcoSphere, 1.f);
    EXPECT_EQ(t.diamonds.startDiamond, 24);
    EXPECT_EQ(t.bullets.startNumber, 400);
    EXPECT_EQ(t.drones.triangles + t.drones.squares, 14);
    EXPECT_EQ(t.bots.enemyNumber, 14);
    EXPECT_FLOAT_EQ(t.bots.huntDistance, 11.f);
    EXPECT_FLOAT_EQ(t.bots.possibilityBodies, 0.35f);
    EXPECT_TRUE(t.bots.botsHuntBots);
}

TEST(TuningData, AFieldLeftOutKeepsItsDefault) {
    MatchTuning t;
    std::string error;
    ASSERT_TRUE(ParseMatchTuning("tuning.json", R"({"bots": {"enemyNumber": 4}, "arena": {}})", t, error))
        << error;
    EXPECT_EQ(t.bots.enemyNumber, 4);
    EXPECT_EQ(t.bots.rotateSpeed, MatchTuning{}.bots.rotateSpeed);
    EXPECT_EQ(t.arena.floorSize, MatchTuning{}.arena.floorSize);
    ASSERT_TRUE(ParseMatchTuning("tuning.json", "{}", t, error)) << error;
    EXPECT_EQ(t.bots.enemyNumber, MatchTuning{}.bots.enemyNumber);
}

TEST(TuningData, EachKindOfBrokenFileIsRefusedWithFileAndField) {
    struct Broken {
        const char* what;
        const char* text;
        const char* message;
    };
    const Broken cases[] = {
        {"malformed", R"({"bots": })", "tuning.json: (file): malformed JSON"},
        {"not an object", "[1, 2]", "tuning.json: (top): expected an object"},
        {"unknown section", R"({"weather": {}})", "tuning.json: (top).weather: unknown field"},
        {"section not an object", R"({"bots": 18})", "tuning.json: bots: expected an object, found 18"},
        {"unknown field", R"({"bots": {"enemyCount": 3}})", "tuning.json: bots.enemyCount: unknown field"},
        {"count not whole", R"({"shapes": {"startShapes": 2.5}})",
         "tuning.json: shapes.startShapes: expected a whole number, found 2.5"},
        {"count out of range", R"({"bots": {"enemyNumber": -1}})",
         "tuning.json: bots.enemyNumber: -1 is out of range (must be from 0 to 500)"},
        {"size out of range", R"({"arena": {"floorSize": 0}})",
         "tuning.json: arena.floorSize: 0 is out of range"},
        {"zero turn rate", R"({"bots": {"rotateSpeed": 0}})",
         "tuning.json: bots.rotateSpeed: 0 is out of range"},
        {"a turn rate that is zero in single precision", R"({"bots": {"rotateSpeed": 1e-50}})",
         "tuning.json: bots.rotateSpeed: 1e-50 is out of range"},
        {"wrong type", R"({"bullets": {"shootY": "high"}})",
         R"(tuning.json: bullets.shootY: expected a number, found "high")"},
        {"flag not a flag", R"({"bots": {"botsHuntBots": 1}})",
         "tuning.json: bots.botsHuntBots: expected true or false, found 1"},
        {"probability above one", R"({"shapes": {"possibilityCube": 1.5}})",
         "tuning.json: shapes.possibilityCube: 1.5 is out of range"},
        {"probabilities short of one",
         R"({"shapes": {"possibilityCube": 0.5, "possibilityPyramid": 0.25, "possibilityIcoSphere": 0.15}})",
         "tuning.json: shapes: possibilityCube + possibilityPyramid + possibilityIcoSphere is 0.9"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        MatchTuning t;
        t.bots.enemyNumber = 7; // left untouched on failure
        std::string error;
        EXPECT_FALSE(ParseMatchTuning("tuning.json", b.text, t, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        EXPECT_EQ(t.bots.enemyNumber, 7);
    }
}

// Each tank carries every class's cannons and every skin's body: the bot count is held to what
// they add up to, so files each within their limits cannot together make a start-up of seconds.
TEST(TuningData, TheBotsAreHeldToWhatEachTankCarries) {
    struct Case {
        int bots;
        std::size_t partsPerTank;
        bool fits;
    };
    const Case cases[] = {
        {500, 261, true},  // the most bots, with room for the shipped classes and skins
        {500, 262, false}, //
        {63, 2048, true},  // every class and skin file at its limits
        {64, 2048, false}, //
        {0, kMaxTankParts, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bots) + " bots, " + std::to_string(c.partsPerTank) + " parts");
        MatchTuning t;
        t.bots.enemyNumber = c.bots;
        std::string error;
        EXPECT_EQ(CheckTankParts("tuning.json", t, c.partsPerTank, error), c.fits) << error;
        if (!c.fits) {
            EXPECT_NE(error.find("tuning.json: bots.enemyNumber: " + std::to_string(c.bots) +
                                 " bots and the player"),
                      std::string::npos)
                << error;
        }
    }
    MatchTuning t;
    t.bots.enemyNumber = 7; // left untouched when the shipped file is refused
    std::string error;
    EXPECT_FALSE(LoadMatchTuning(t, error, kMaxTankParts));
    EXPECT_NE(error.find("tuning.json: bots.enemyNumber: 14 bots"), std::string::npos) << error;
    EXPECT_EQ(t.bots.enemyNumber, 7);
}

} // namespace
