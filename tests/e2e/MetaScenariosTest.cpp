// Every screen around the match opens headless from its scenario, and the report names it.

#include "app/HeadlessRun.h"
#include "app/Scenario.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace {

TEST(MetaScenarios, EachWalksFromTheMainMenuToItsScreenAndReportsIt) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Error);
    struct Case {
        const char* scenario;
        const char* screen;
        int tab;             // the tutorial's page, -2 where it does not matter
        const char* section; // the grid's section, "" where it does not matter
    };
    const Case cases[] = {{"meta/shop", "shop", -2, ""},
                          {"meta/skins", "skin_grid", -2, "classic"},
                          {"meta/skins-hats", "skin_grid", -2, "hats"},
                          {"menu/skin_grid", "skin_grid", -2, "classic"},
                          {"meta/upgrades", "upgrades", -2, ""},
                          {"meta/settings", "settings", -2, ""},
                          {"meta/difficulty", "difficulty", -2, ""},
                          {"meta/tutorial", "tutorial", 0, ""},
                          {"meta/tutorial-upgrades", "tutorial", 1, ""},
                          {"meta/tutorial-buffs", "tutorial", 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        app::Options o;
        o.headless = true;
        o.seconds = 1.8f; // the main menu's fade, then the shop's to its grid
        o.scenario = c.scenario;
        nlohmann::json report;
        std::string error;
        ASSERT_TRUE(app::RunHeadless(o, report, error)) << error;
        EXPECT_EQ(report.value("screen", ""), c.screen);
        ASSERT_TRUE(report.contains("meta"));
        EXPECT_GT(report["meta"].value("skin_buttons", 0), 0);
        if (c.tab != -2) {
            EXPECT_EQ(report["meta"].value("tutorial_tab", -3), c.tab);
        }
        if (*c.section) {
            EXPECT_EQ(report["meta"].value("shop_section", ""), c.section);
        }
        // Reached the way a player gets there: the main menu counted the visit.
        const char* visited = std::string_view(c.screen) == "skin_grid" ? "shop" : c.screen;
        EXPECT_EQ(report["flow"]["visits"].value(visited, 0), 1);
    }
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}

} // namespace
