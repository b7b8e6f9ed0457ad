// The match as the executable runs it: the match scenario reports the player, a long autoplayed
// match keeps its report consistent with the class tree and the experience curve, and a broken
// data file stops start-up with a message naming the file and the field and a non-zero exit.
#include "tests/support/RunPolytank.h"
#include "tests/support/ScratchDirectory.h"

#include "game/core/ClassCatalogue.h"
#include "game/match/GameController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testsupport::ProcessRun;

// Standard error joins standard output, where the messages are looked for.
ProcessRun Polytank(const std::string& env, const std::string& args) {
    return testsupport::RunPolytank(env, args + " 2>&1");
}

TEST(MatchStartup, TheMatchScenarioReportsThePlayer) {
    ProcessRun r = Polytank("", "--headless --scenario game/match --seconds 1 --report - 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(j["scenario"], "game/match");
    ASSERT_TRUE(j.contains("player"));
    EXPECT_GE(j["player"]["level"].get<int>(), 1);
    EXPECT_GE(j["player"]["max_level"].get<int>(), j["player"]["level"].get<int>());
    EXPECT_TRUE(j["player"].contains("exp"));
}

TEST(MatchStartup, ALongAutoplayedMatchReportsAPlayerTheRulesAgreeWith) {
    ProcessRun r = Polytank("", "--headless --autoplay --seconds 150 --seed 3 --report - 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(j["frames"], 150 * 60);
    EXPECT_EQ(j["allocations_per_frame"].get<double>(), 0.0)
        << "a long match still takes nothing from the heap";
    EXPECT_GT(j["counts"]["bots"].get<int>(), 0);
    EXPECT_GT(j["counts"]["shapes"].get<int>(), 0);

    const nlohmann::json& p = j["player"];
    ASSERT_TRUE(p.contains("class")) << p;
    ASSERT_TRUE(p.contains("stage")) << p;
    const int level = p["level"].get<int>();
    const int stage = p["stage"].get<int>();
    const double exp = p["exp"].get<double>();
    EXPECT_GE(p["max_level"].get<int>(), 15) << "two and a half minutes of play reach the first class";

    // The experience held lies within the reported level's span of the curve.
    polytank::GameController rules;
    EXPECT_GE(exp + 0.05, rules.GetTotalExpForLevel(level)) << p;
    EXPECT_LT(exp - 0.05, rules.GetTotalExpForLevel(level + 1)) << p;

    // The class is one of the shipped tree, its stage is its depth there, and a tank takes a
    // stage only at its level threshold (15, 30, 45).
    polytank::ClassCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(polytank::LoadClassCatalogue(catalogue, error)) << error;
    const int index = catalogue.IndexOf(p["class"].get<std::string>());
    ASSERT_GE(index, 0) << p["class"];
    EXPECT_EQ(catalogue.StageOf(index), stage);
    EXPECT_LE(stage * 15, level) << p;
}

TEST(MatchStartup, TheClassSheetShowsEveryClassWithoutComplaint) {
    ProcessRun r = Polytank("", "--headless --scenario game/classes --seconds 1 --report -");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    polytank::ClassCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(polytank::LoadClassCatalogue(catalogue, error)) << error;
    ASSERT_EQ(j["classes"].size(), catalogue.classes.size());
    for (std::size_t i = 0; i < catalogue.classes.size(); ++i) {
        EXPECT_EQ(j["classes"][i]["class"], catalogue.classes[i].name);
        EXPECT_EQ(j["classes"][i]["barrels"], catalogue.cannons[i].size());
    }
}

TEST(MatchStartup, ABrokenDataFileStopsStartUpWithFileAndField) {
    testsupport::ScratchDirectory dir;
    const std::filesystem::path root = dir.path();
    const std::filesystem::path shipped = std::filesystem::path(POLYTANK_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy(entry.path(), root / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"classes.json",
         R"({"classes": [{"name": "Mote", "cannons": [{}]}, {"name": "X", "parent": "Nope", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "Nope" names no class)"},
        {"classes.json",
         R"({"classes": [{"name": "Mote", "cannons": [{}]}, {"name": "Mote", "cannons": [{}]}]})",
         R"(classes.json: classes[1].name: "Mote" is already used by classes[0])"},
        {"classes.json", R"({"classes": [{"name": "Mote", "cannonType": "LASER", "cannons": [{}]}]})",
         R"(classes.json: classes[0].cannonType: "LASER" is not one of)"},
        {"classes.json", R"({"classes": [{"name": "Mote", "fov": 500, "cannons": [{}]}]})",
         "classes.json: classes[0].fov: 500 is out of range"},
        {"buffs.json", "{ not json", "buffs.json: (file): malformed JSON"},
        {"skins.json", R"({"classic": []})", "skins.json: legendary: missing"},
        {"tuning.json", R"({"bots": {"enemyNumber": "many"}})",
         R"(tuning.json: bots.enemyNumber: expected a whole number, found "many")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path target = root / c.file;
        const std::filesystem::path keep = root / (std::string(c.file) + ".good");
        std::filesystem::rename(target, keep);
        std::ofstream(target) << c.text;
        ProcessRun r = Polytank("POLYTANK_ASSETS=" + root.string(), "--headless --seconds 1 --report -");
        EXPECT_EQ(r.status, 1) << "a clean refusal, not a crash: " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\"frames\""), std::string::npos) << "no report after a failed start-up";
        std::filesystem::remove(target);
        std::filesystem::rename(keep, target);
    }
    // The windowed game checks its data before it opens a window, so it needs no display to
    // refuse; the message names the file where it was read.
    std::ofstream(root / "classes.json") << R"({"classes": 3})";
    ProcessRun windowed = Polytank("env -u DISPLAY POLYTANK_ASSETS=" + root.string(), "--seconds 1");
    EXPECT_EQ(windowed.status, 1) << windowed.out;
    EXPECT_NE(windowed.out.find((root / "classes.json").string() + ": classes: expected a non-empty array"),
              std::string::npos)
        << windowed.out;
    // A missing file is named too.
    std::filesystem::remove(root / "classes.json");
    ProcessRun r = Polytank("POLYTANK_ASSETS=" + root.string(), "--headless --seconds 1");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find((root / "classes.json").string() + ": (file): missing or unreadable"),
              std::string::npos)
        << r.out;
}

} // namespace
