// A headless run of the multiplayer scene: the autoplayer farms the authority's shapes and
// diamonds, answers the game-over screen, and goes back to the main scene.
#include "app/HeadlessRun.h"
#include "tests/support/RunPolytank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json RunScenario(const char* scenario, float seconds) {
    app::Options o;
    o.headless = true;
    o.scenario = scenario;
    o.seconds = seconds;
    o.seed = 4;
    o.autoplay = true;
    nlohmann::json r;
    std::string error;
    EXPECT_TRUE(app::RunHeadless(o, r, error)) << error;
    return r;
}

TEST(MultiplayerRun, TheAutoplayerFarmsTheAuthoritysWorldWithoutAllocatingPerFrame) {
    // The program itself, where the allocation counter runs.
    const testsupport::ProcessRun run = testsupport::RunPolytank(
        "", "--scenario mp/local --headless --seconds 30 --seed 4 --autoplay --report - 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json r = nlohmann::json::parse(run.out.substr(run.out.find('{')));
    ASSERT_TRUE(r.contains("mp")) << r.dump();
    const nlohmann::json& mp = r["mp"];
    EXPECT_GT(mp["shapes_destroyed"].get<int>(), 5);
    EXPECT_GT(mp["authority_moves"].get<int>(), 5);
    // Every move is a destroyed shape's respawn or a taken diamond's.
    EXPECT_EQ(mp["authority_moves"].get<int>(),
              mp["shapes_destroyed"].get<int>() + mp["diamonds_taken"].get<int>());
    EXPECT_EQ(mp["player_shapes_destroyed"], mp["shapes_destroyed"]); // no one else plays here
    EXPECT_EQ(r["screen"], "mp_match");
    EXPECT_GT(r["player"]["level"].get<int>(), 1);
    EXPECT_EQ(r["allocations_per_frame"].get<double>(), 0.0);
}

TEST(MultiplayerRun, AtGameOversTheAutoplayerRestartsThenGoesBackToTheMainScene) {
    // A knock-out 3 s into each life; each game-over screen is looked at for a few seconds.
    nlohmann::json r = RunScenario("mp/gameover", 8.f);
    ASSERT_TRUE(r.contains("mp")) << r.dump();
    EXPECT_EQ(r["mp"]["game_overs"], 1);
    EXPECT_EQ(r["mp"]["restarts"], 1);
    EXPECT_EQ(r["screen"], "mp_match");
    EXPECT_EQ(r["player"]["deaths"], 1);

    r = RunScenario("mp/gameover", 30.f);
    ASSERT_TRUE(r.contains("mp")) << r.dump();
    EXPECT_FALSE(r["mp"].contains("game_overs")) << r.dump(); // the multiplayer scene is gone
    EXPECT_TRUE(r.contains("bots")) << r.dump();              // the main scene's match runs
    EXPECT_GT(r["mp"]["authority_moves"].get<int>(), 0);
}

} // namespace
