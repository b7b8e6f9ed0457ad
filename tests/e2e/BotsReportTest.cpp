// A match's bots over a minute: always all in the arena, dying and coming back, and
// the board of ten rows as the HUD shows it.
#include "app/HeadlessRun.h"
#include "app/scenes/MatchScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

TEST(BotsReport, BotsStayInTheArenaAndTheBoardShowsTenRows) {
    app::Options o;
    o.headless = true;
    o.seconds = 60.f;
    o.seed = 5;
    o.autoplay = true;
    nlohmann::json r;
    std::string error;
    ASSERT_TRUE(app::RunHeadless(o, r, error)) << error;
    ASSERT_TRUE(r.contains("bots")) << r.dump();
    const nlohmann::json& bots = r["bots"];
    const int count = app::CurrentMatchTuning().bots.enemyNumber;
    EXPECT_EQ(bots["alive"], count);
    EXPECT_EQ(r["counts_range"]["bots"], nlohmann::json::array({count, count}));
    EXPECT_GT(bots["deaths"].get<int>(), 10); // parked bots die one step in twenty
    EXPECT_GE(bots["playing"].get<int>(), 1);
    EXPECT_LE(bots["playing"].get<int>(), count);
    // Bots start near the player's level and progress off screen, so a minute takes them far.
    EXPECT_GT(bots["max_level"].get<int>(), 10);
    ASSERT_TRUE(r["board"].is_array());
    ASSERT_EQ(r["board"].size(), 10u);
    for (const auto& row : r["board"]) {
        const std::string text = row.get<std::string>();
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.back(), ']') << text;
        const std::size_t at = text.find(" [");
        EXPECT_TRUE(at != std::string::npos && at > 0) << text; // every row, the player's too, has a name
    }
}

} // namespace
