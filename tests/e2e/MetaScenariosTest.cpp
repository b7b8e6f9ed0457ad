// Every screen around the match opens headless from its scenario, and the report names it.

#include "app/HeadlessRun.h"
#include "app/Scenario.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

TEST(MetaScenarios, EachOpensItsScreenAndReportsIt) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Error);
    struct Case {
        const char* scenario;
        const char* screen;
        int tab; // the tutorial's page, -2 where it does not matter
    };
    const Case cases[] = {{"meta/shop", "shop", -2},
                          {"meta/skins", "skin_grid", -2},
                          {"meta/upgrades", "upgrades", -2},
                          {"meta/settings", "settings", -2},
                          {"meta/difficulty", "difficulty", -2},
                          {"meta/tutorial", "tutorial", 0},
                          {"meta/tutorial-upgrades", "tutorial", 1},
                          {"meta/tutorial-buffs", "tutorial", 2}};
    for (const Case& c : cases) {
        app::Options o;
        o.headless = true;
        o.seconds = 0.6f;
        o.scenario = c.scenario;
        nlohmann::json report;
        std::string error;
        ASSERT_TRUE(app::RunHeadless(o, report, error)) << c.scenario << ": " << error;
        EXPECT_EQ(report.value("screen", ""), c.screen) << c.scenario;
        ASSERT_TRUE(report.contains("meta")) << c.scenario;
        EXPECT_GT(report["meta"].value("skin_buttons", 0), 0) << c.scenario;
        if (c.tab != -2) {
            EXPECT_EQ(report["meta"].value("tutorial_tab", -3), c.tab) << c.scenario;
        }
    }
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}

} // namespace
