// The autoplayer plays a real match through the player's controls: it fires, spends its
// points, climbs levels and keeps the bullet pool within what was made in advance.
#include "app/HeadlessRun.h"
#include "tests/support/RunPolytank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

nlohmann::json Match(bool autoplay, float seconds, std::uint64_t seed = 3) {
    app::Options o;
    // Without the autoplayer nobody accepts the terms of a first launch: start in the match.
    if (!autoplay) o.scenario = "game/match";
    o.headless = true;
    o.seconds = seconds;
    o.seed = seed;
    o.autoplay = autoplay;
    nlohmann::json report;
    std::string error;
    EXPECT_TRUE(app::RunHeadless(o, report, error)) << error;
    return report;
}

TEST(Autoplay, PlaysTheMatchThroughThePlayersControls) {
    const nlohmann::json r = Match(true, 45.f);
    ASSERT_TRUE(r.contains("player"));
    EXPECT_GT(r["volleys"].get<int>(), 30);
    EXPECT_GE(r["player"]["max_level"].get<int>(), 8);
    EXPECT_GT(r["autoplay"]["points_spent"].get<int>(), 5);
    EXPECT_GE(r["player"]["deaths"].get<int>(), 0);
    const int inFlight = r["counts"]["bullets_in_flight"].get<int>();
    const int pooled = r["counts"]["bullets_pooled"].get<int>();
    EXPECT_GT(pooled, 0);
    EXPECT_LE(inFlight, pooled);
}

// Only the executable counts allocations, so this runs it: a minute of busy play (deaths,
// respawns, classes, crowds of bullets) must reach every high-water mark before it starts.
TEST(Autoplay, AMinuteOfPlayTakesNothingFromTheHeapAfterWarmUp) {
    const testsupport::ProcessRun run =
        testsupport::RunPolytank("", "--headless --autoplay --seconds 60 --seed 5 --report - 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    const nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r["allocations_per_frame"].get<double>(), 0.0);
    EXPECT_GT(r["volleys"].get<int>(), 0);
}

// Sent after a class, the autoplayer takes only the classes on that class's line: whatever stage
// the run reaches, the furthest class is the goal or one of its ancestors.
TEST(Autoplay, AGoalClassSteersEveryClassChoice) {
    const std::map<std::string, std::vector<std::string>> lines = {
        {"Tensor", {"Ray", "Vector", "Tensor"}},
        {"Geode", {"Cusp", "Shard", "Geode"}},
        {"Gyre", {"Locus", "Spiral", "Gyre"}},
    };
    for (const auto& [goal, line] : lines) {
        SCOPED_TRACE(goal);
        app::Options o;
        o.headless = true;
        o.seconds = 150.f;
        o.seed = 2;
        o.autoplay = true;
        o.autoplayClass = goal;
        nlohmann::json r;
        std::string error;
        ASSERT_TRUE(app::RunHeadless(o, r, error)) << error;
        ASSERT_TRUE(r["player"].contains("max_class")) << "150 s reach the first class change";
        const int stage = r["player"]["max_stage"].get<int>();
        ASSERT_GE(stage, 1);
        ASSERT_LE(stage, 3);
        EXPECT_EQ(r["player"]["max_class"].get<std::string>(), line[static_cast<std::size_t>(stage - 1)]);
        EXPECT_EQ(r["autoplay"]["goal"].get<std::string>(), goal);
        EXPECT_EQ(r["autoplay"]["goal_reached"].get<bool>(), stage == 3);
    }
}

TEST(Autoplay, WithoutItThePlayerHoldsFire) {
    const nlohmann::json r = Match(false, 3.f);
    EXPECT_EQ(r["volleys"].get<int>(), 0);
    EXPECT_FALSE(r.contains("autoplay"));
}

} // namespace
