// A headless run keeps its hands off the player's saves unless a data directory is named.
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(HeadlessSaves, UsesTheStoreInTheNamedDataDirectory) {
    testsupport::ScratchDirectory scratch;
    app::Options options;
    options.headless = true;
    options.seconds = 0.1f;
    options.dataDir = scratch / "saves";
    nlohmann::json report;
    std::string error;
    ASSERT_TRUE(app::RunHeadless(options, report, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(scratch / "saves/polytank.db"));
}

} // namespace
