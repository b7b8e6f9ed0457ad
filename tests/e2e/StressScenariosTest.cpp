// The stress scenarios hold the load they promise: every shape simulated on a floor sized for
// its count, a hundred bots all playing at third-stage classes, and no heap allocation per
// frame once they run.
#include "app/HeadlessRun.h"
#include "app/scenarios/StressScenes.h"
#include "tests/support/RunPolytank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

nlohmann::json RunExecutable(const std::string& args) {
    const testsupport::ProcessRun run = testsupport::RunPolytank("", args + " --report - 2>/dev/null");
    EXPECT_EQ(run.status, 0) << args;
    return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

TEST(StressScenarios, ShapesAllDriftOnAFloorSizedForThemWithoutAllocating) {
    const nlohmann::json r = RunExecutable("--headless --scenario stress/shapes --shapes 300 --seconds 3");
    ASSERT_TRUE(r.contains("stress")) << r.dump();
    EXPECT_EQ(r["counts"]["shapes"], 300);
    EXPECT_EQ(r["counts_range"]["shapes"], nlohmann::json::array({300, 300}));
    EXPECT_FALSE(r.contains("player")); // no tanks at all
    EXPECT_FLOAT_EQ(r["stress"]["floor"].get<float>(), app::StressFloorSize(300));
    // Off-screen shapes keep their colliders: all 300 and the four walls.
    EXPECT_EQ(r["stress"]["colliders"], 304);
    EXPECT_EQ(r["allocations_per_frame"].get<double>(), 0.0);
    ASSERT_TRUE(r.contains("cpu_ms_per_sim_second"));
    EXPECT_GT(r["cpu_ms_per_sim_second"].get<double>(), 0.0);
    EXPECT_LE(r["frame_cpu_ms"]["p50"].get<double>(), r["frame_cpu_ms"]["p99"].get<double>());
}

TEST(StressScenarios, FloorKeepsOneDensityAtEveryCount) {
    EXPECT_FLOAT_EQ(app::StressFloorSize(1000), 446.f);
    EXPECT_FLOAT_EQ(app::StressFloorSize(5000), 997.f);
    EXPECT_FLOAT_EQ(app::StressFloorSize(10000), 1410.f);
}

TEST(StressScenarios, BotsAllPlayAtTheirThirdClassAndFire) {
    app::Options o;
    o.headless = true;
    o.seconds = 3.f;
    o.seed = 2;
    o.scenario = app::kStressBotsScenario;
    nlohmann::json r;
    std::string error;
    ASSERT_TRUE(app::RunHeadless(o, r, error)) << error;
    ASSERT_TRUE(r.contains("stress")) << r.dump();
    EXPECT_EQ(r["bots"]["alive"], 100);
    EXPECT_EQ(r["bots"]["playing"], 100);
    EXPECT_GE(r["stress"]["bots_at_third_class"].get<int>(), 90); // a few just died and came back
    EXPECT_GT(r["stress"]["bullets_in_flight_mean"].get<double>(), 100.0);
}

TEST(StressScenarios, BotsAllocateNothingPerFrameOnceTheFightRuns) {
    const nlohmann::json r = RunExecutable("--headless --scenario stress/bots --autoplay --seconds 4");
    EXPECT_EQ(r["allocations_per_frame"].get<double>(), 0.0);
}

} // namespace
