// The game from its start, as `polytank` runs it: from a clean data directory it waits on the
// terms unless the autoplayer accepts them, then reaches the main scene and plays; the next
// launch goes straight to loading; and a pause of a second takes no match time at all.
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

nlohmann::json Headless(const app::Options& o) {
    nlohmann::json report;
    std::string error;
    EXPECT_TRUE(app::RunHeadless(o, report, error)) << error;
    return report;
}

app::Options Game(const std::string& dataDir, bool autoplay, float seconds) {
    app::Options o;
    o.headless = true;
    o.seconds = seconds;
    o.seed = 4;
    o.autoplay = autoplay;
    o.dataDir = dataDir;
    return o;
}

using Names = std::vector<std::string>;

TEST(GameStartUp, AFirstLaunchWaitsOnTheTermsUntilSomeoneAcceptsThem) {
    testsupport::ScratchDirectory scratch;
    const nlohmann::json waiting = Headless(Game(scratch / "saves", false, 4.f));
    EXPECT_EQ(waiting["scenario"], "game");
    EXPECT_EQ(waiting["screen"], "terms");
    EXPECT_EQ(waiting["TermsAccepted"], 0);
    EXPECT_EQ(waiting["scenes_loaded"], nlohmann::json(Names{"LoadingScene"}));
    EXPECT_FALSE(waiting.contains("player"));

    // The autoplayer presses OK and plays the match in the main scene.
    const nlohmann::json played = Headless(Game(scratch / "saves", true, 12.f));
    EXPECT_EQ(played["TermsAccepted"], 1);
    EXPECT_EQ(played["scenes_loaded"], nlohmann::json(Names{"LoadingScene", "MainScene"}));
    EXPECT_EQ(played["screen"], "match");
    ASSERT_TRUE(played.contains("player"));
    EXPECT_GT(played["volleys"].get<int>(), 0);

    // The next launch needs nobody at the terms.
    const nlohmann::json again = Headless(Game(scratch / "saves", false, 3.f));
    EXPECT_EQ(again["scenes_loaded"], nlohmann::json(Names{"LoadingScene", "MainScene"}));
    EXPECT_EQ(again["TermsAccepted"], 1);
}

TEST(GameStartUp, ASecondOfPauseTakesNoMatchTime) {
    app::Options straight;
    straight.headless = true;
    straight.scenario = "game/match";
    straight.autoplay = true;
    straight.seed = 9;
    straight.seconds = 6.f;
    app::Options paused = straight;
    paused.seconds = 7.f;
    paused.pauseAt = 3.f;
    nlohmann::json a = app::WithoutTimings(Headless(straight));
    nlohmann::json b = app::WithoutTimings(Headless(paused));
    EXPECT_EQ(a["paused_seconds"], 0.0);
    EXPECT_EQ(b["paused_seconds"], 1.0);
    EXPECT_EQ(b["frames"], 420);
    for (const char* key : {"paused_seconds", "frames", "seconds"}) {
        a.erase(key);
        b.erase(key);
    }
    EXPECT_EQ(a, b); // the same match, a second later
}

} // namespace
