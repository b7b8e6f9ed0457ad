// A played match keeps its arena full and reports what the player farmed: shapes destroyed
// by kind, gems collected and the score.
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

} // namespace
