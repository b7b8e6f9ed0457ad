// The headless run: reproducible from its seed, and strict about its command line.
#include "app/HeadlessRun.h"
#include "tests/support/RunPolytank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Checks headless runs at two levels: in process through app::RunHeadless, where the report and
// error text can be inspected, and as a separate process through RunPolytank, where only the exit
// status and output are seen. RunFor() gives an autoplayed report for a seed and a length, and
// ExitStatus() reduces a command line to its status. A simulated second is 60 frames, which is
// where the expected frame counts come from.
nlohmann::json RunFor(std::uint64_t seed, float seconds) {
    app::Options o;
    o.headless = true;
    o.seconds = seconds;
    o.seed = seed;
    o.autoplay = true;
    nlohmann::json report;
    std::string error;
    EXPECT_TRUE(app::RunHeadless(o, report, error)) << error;
    return report;
}

TEST(HeadlessRun, SameSeedSameReportApartFromTimings) {
    nlohmann::json a = RunFor(42, 20.f);
    nlohmann::json b = RunFor(42, 20.f);
    EXPECT_EQ(a["frames"], 1200);
    // Wall-clock timings differ between two runs of the same seed, so they are stripped before
    // comparing. The check below makes sure the full report does carry them. The 1200 frames are
    // 20 s at 60 a second.
    EXPECT_EQ(app::WithoutTimings(a), app::WithoutTimings(b));
    EXPECT_TRUE(a.contains("frame_ms"));
}

TEST(HeadlessRun, UnknownScenarioIsRefused) {
    app::Options o;
    o.headless = true;
    o.seconds = 1.f;
    o.scenario = "no/such/thing";
    nlohmann::json report;
    std::string error;
    EXPECT_FALSE(app::RunHeadless(o, report, error));
    // The message has to quote the refused name, so that a typing mistake can be spotted from the
    // error alone.
    EXPECT_NE(error.find("no/such/thing"), std::string::npos);
}

int ExitStatus(const std::string& args) {
    // Standard output is redirected first and standard error then follows it, so both are
    // silenced; the other order would leave errors on show.
    return testsupport::RunPolytank("", args + " >/dev/null 2>&1").status;
}

TEST(CommandLine, MalformedArgumentsExitWithStatusTwo) {
    struct Case {
        const char* args;
        int status;
    };
    // Several refusals are paired with a valid use of the same option that must exit with 0, so a
    // program that rejected the option outright would fail too.
    const Case cases[] = {
        {"--bogus", 2},
        {"--headless", 2},                      // no --seconds
        {"--headless --seconds abc", 2},        // not a number
        {"--headless --seconds -3", 2},         // out of range
        {"--headless --seconds 1 --seed x", 2}, // not a seed
        {"--screenshot a.png --headless --seconds 1", 2},
        {"--headless --seconds 0.5 --scenario nope", 2},
        {"--seconds 0.5 --scenario nope", 2},                // refused before any window opens
        {"--headless --seconds 0.5 --window 1560", 2},       // no height
        {"--headless --seconds 0.5 --window 1560x720x3", 2}, // trailing text
        {"--headless --seconds 0.5 --window 10x10", 2},      // too small to lay out
        {"--headless --seconds 0.5 --window 1560x720", 0},
        {"--headless --seconds 0.5 --scenario stress/shapes --shapes 0", 2},    // none to stress
        {"--headless --seconds 0.5 --scenario stress/shapes --shapes lots", 2}, // not a number
        {"--headless --seconds 0.5 --shapes 50", 2},                            // not the shapes scenario
        {"--headless --seconds 0.5 --scenario stress/shapes --shapes 50", 0},
        {"--headless --seconds 0.5 --autoplay-class Nowhere", 2}, // names no class
        {"--headless --seconds 0.5 --autoplay-class Gyre", 0},
        {"--help", 0},
        {"--list-scenarios", 0},
        {"--headless --seconds 0.5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExitStatus(c.args), c.status) << c.args;
}

TEST(CommandLine, ReportGoesToStandardOutputAsJson) {
    const testsupport::ProcessRun run =
        testsupport::RunPolytank("", "--headless --seconds 2 --seed 3 --report - 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    // The parser throws on anything besides one JSON value, so this also proves that no other text
    // reaches standard output. Standard error is discarded by the command and cannot mix in.
    nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["seed"], 3);
    EXPECT_EQ(j["frames"], 120);
    EXPECT_TRUE(j.contains("allocations_per_frame")); // the executable counts allocations
}

} // namespace
