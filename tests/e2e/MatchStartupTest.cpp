// The match's start-up: the default run reports the player, and a broken data file stops
// start-up with a message naming the file and the field and a non-zero exit status.
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessRun {
    int status = -1;
    std::string out; // standard output and standard error together
};

ProcessRun Polytank(const std::string& env, const std::string& args) {
    std::string cmd = env + " " + std::string(POLYTANK_BINARY) + " " + args + " 2>&1";
    ProcessRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(MatchStartup, TheDefaultRunIsTheMatchAndReportsThePlayer) {
    ProcessRun r = Polytank("", "--headless --seconds 1 --report - 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(j["scenario"], "game/match");
    ASSERT_TRUE(j.contains("player"));
    EXPECT_GE(j["player"]["level"].get<int>(), 1);
    EXPECT_GE(j["player"]["max_level"].get<int>(), j["player"]["level"].get<int>());
    EXPECT_TRUE(j["player"].contains("exp"));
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
         R"({"classes": [{"name": "Basic", "cannons": [{}]}, {"name": "X", "parent": "Nope", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "Nope" names no class)"},
        {"buffs.json", "{ not json", "buffs.json: (file): malformed JSON"},
        {"skins.json", R"({"classic": []})", "skins.json: legendary: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path target = root / c.file;
        const std::filesystem::path keep = root / (std::string(c.file) + ".good");
        std::filesystem::rename(target, keep);
        std::ofstream(target) << c.text;
        ProcessRun r = Polytank("POLYTANK_ASSETS=" + root.string(), "--headless --seconds 1 --report -");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\"frames\""), std::string::npos) << "no report after a failed start-up";
        std::filesystem::remove(target);
        std::filesystem::rename(keep, target);
    }
    // A missing file is named too.
    std::filesystem::remove(root / "classes.json");
    ProcessRun r = Polytank("POLYTANK_ASSETS=" + root.string(), "--headless --seconds 1");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("classes.json"), std::string::npos) << r.out;
}

} // namespace
