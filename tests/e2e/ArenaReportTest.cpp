// A played match keeps its arena full and reports what the player farmed: shapes destroyed
// by kind, gems collected and the score; over ten minutes of play the screen stays busy.
#include "app/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(ArenaReport, ShapesAndGemsStayConstantWhileThePlayerFarms) {
    app::Options o;
    o.headless = true;
    o.seconds = 40.f;
    o.seed = 5;
    o.autoplay = true;
    nlohmann::json r;
    std::string error;
    ASSERT_TRUE(app::RunHeadless(o, r, error)) << error;
    ASSERT_TRUE(r.contains("counts_range"));
    const auto& shapes = r["counts_range"]["shapes"];
    const auto& gems = r["counts_range"]["diamonds"];
    EXPECT_EQ(shapes[0], shapes[1]);
    EXPECT_EQ(gems[0], gems[1]);
    EXPECT_GT(shapes[0].get<int>(), 0);
    EXPECT_EQ(r["counts"]["shapes"], shapes[0]);
    const auto& destroyed = r["shapes_destroyed"];
    int total =
        destroyed["Cube"].get<int>() + destroyed["Pyramid"].get<int>() + destroyed["IcoSphere"].get<int>();
    EXPECT_GT(total, 5);
    EXPECT_GE(r["player"]["gems"].get<int>(), 0);
    EXPECT_EQ(r["player"]["score"].get<long long>(),
              static_cast<long long>(r["player"]["exp"].get<double>()));
}

// Ten minutes of a moving player: shapes on screen sampled every second of play, and the drive
// from the screen's edge to the nearest shape off it. The bots farm around the player too, so a
// stretch a fight has passed through can empty for a moment; even then a shape is never more
// than two seconds' drive away, and the screen shows plenty of them nearly all the time.
TEST(ArenaReport, TenMinutesOfPlayKeepShapesWithinTwoSecondsDrive) {
    app::Options o;
    o.headless = true;
#if defined(__SANITIZE_ADDRESS__)
    o.seconds = 180.f; // the sanitizer build runs many times slower: three minutes there
#else
    o.seconds = 600.f;
#endif
    o.seed = 2;
    o.autoplay = true;
    nlohmann::json r;
    std::string error;
    ASSERT_TRUE(app::RunHeadless(o, r, error)) << error;
    ASSERT_TRUE(r.contains("view_shapes"));
    const auto& v = r["view_shapes"];
    EXPECT_GE(v["samples"].get<double>(), 0.8 * o.seconds) << "one sample a second while the player plays";
    // The first minutes of a life hold the sparse stretches, so the share of busy seconds is
    // judged over the whole ten minutes only.
    if (o.seconds >= 600.f) {
        EXPECT_GE(v["p5"].get<int>(), 1) << "95 % of the seconds show something to shoot";
    }
    EXPECT_GE(v["mean"].get<double>(), 12.0);
    EXPECT_LE(v["min"].get<int>(), v["p5"].get<int>());
    EXPECT_GE(v["max"].get<int>(), v["p5"].get<int>());
    ASSERT_TRUE(r.contains("drive_to_shape"));
    const auto& drive = r["drive_to_shape"];
    EXPECT_GE(drive["samples"].get<double>(), 0.8 * o.seconds);
    EXPECT_LE(drive["max"].get<double>(), 2.0) << "never more than two seconds from something to shoot";
    EXPECT_LE(drive["p95"].get<double>(), drive["max"].get<double>());
}

} // namespace
