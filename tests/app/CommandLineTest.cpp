// The command line read strictly: numbers that do not fit, NaN and strange sizes are refused
// with a short message naming the option, never wrapped, clamped or passed on to the run.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test hands an argument list to Parse, which runs app::ParseCommandLine on it and returns
// the status, the filled options and the error text together. The tests expect status 2 for a
// refusal and 0 for success. Refusals are judged by their text as well, which must stay short
// however long the argument is, while accepted values are read back from the options.
struct Parsed {
    int status = -1;
    app::Options options;
    std::string errors;
};

Parsed Parse(std::vector<std::string> args) {
    // Takes the program name's place at argv[0]. It goes in before any pointer is collected,
    // because an insert can move the strings.
    args.insert(args.begin(), "polytank");
    std::vector<char*> argv;
    // By reference, so the pointers lead into args itself, which outlives the call; a copy would
    // leave them dangling.
    for (std::string& a : args)
        argv.push_back(a.data());
    Parsed p;
    std::ostringstream out, err;
    p.status = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.errors = err.str();
    return p;
}

TEST(CommandLine, NumbersThatDoNotFitAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        // Matched as a substring, so a row can give the full sentence or just its start.
        const char* message;
    };
    // Several rows would look valid after wrapping: 4294968576 is 2^32 + 1280, so 32 bits would
    // leave a width of 1280, and 18446744073709551616 is 2^64, which would become seed 0.
    const Case cases[] = {
        {{"--headless", "--seconds", "nan"},
         "--seconds wants a number of seconds from 0 to 86400, got 'nan'"},
        {{"--headless", "--seconds", "-nan"}, "--seconds wants"},
        {{"--headless", "--seconds", "inf"}, "--seconds wants"},
        {{"--headless", "--seconds", "1e999"}, "--seconds wants"},
        {{"--headless", "--seconds", "86400.5"}, "--seconds wants"},
        {{"--headless", "--seconds", "1", "--seed", "-1"},
         "--seed wants a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seconds", "1", "--seed", "18446744073709551616"}, "--seed wants"},
        {{"--headless", "--seconds", "1", "--seed", "99999999999999999999999"}, "--seed wants"},
        {{"--headless", "--seconds", "1", "--seed", "1.5"}, "--seed wants"},
        {{"--headless", "--seconds", "1", "--seed", " 7"}, "--seed wants"},
        {{"--seconds", "1", "--window", "4294968576x720"},
         "--window wants WIDTHxHEIGHT between 320x240 and 7680x4320"},
        {{"--seconds", "1", "--window", "1280x4294967296"}, "--window wants"},
        {{"--seconds", "1", "--window", "-1280x720"}, "--window wants"},
        {{"--seconds", "1", "--window", "+1280x720"}, "--window wants"},
        {{"--seconds", "1", "--window", "1280x"}, "--window wants"},
        {{"--seconds", "1", "--window", std::string(100000, '9') + "x720"}, "--window wants"},
        {{"--headless", "--seconds", "1", "--pause-at", "nan"},
         "--pause-at wants a number of seconds from 0 to 86400, got 'nan'"},
        {{"--headless", "--seconds", "1", "--pause-at", "-2"}, "--pause-at wants"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // Cut to 40 characters because one row's argument is 100004 characters long.
        SCOPED_TRACE(c.args.back().substr(0, 40));
        EXPECT_EQ(p.status, 2);
        EXPECT_NE(p.errors.find(c.message), std::string::npos) << p.errors.substr(0, 300);
        // A text without a newline fails too, since npos is far above 200.
        EXPECT_LT(p.errors.find('\n'), 200u) << "the argument is echoed whole";
    }
}

TEST(CommandLine, TheWholeRangeOfEachNumberIsAccepted) {
    // The upper limits themselves are allowed, and a capital X separates the sizes as well.
    Parsed p = Parse(
        {"--headless", "--seconds", "86400", "--seed", "18446744073709551615", "--window", "7680X4320"});
    EXPECT_EQ(p.status, 0) << p.errors;
    EXPECT_EQ(p.options.seconds, 86400.f);
    EXPECT_EQ(p.options.seed, 18446744073709551615u);
    EXPECT_EQ(p.options.windowWidth, 7680);
    EXPECT_EQ(p.options.windowHeight, 4320);
    EXPECT_EQ(p.options.pauseAt, -1.f); // never, unless asked
    // The lower limits, parsed into a fresh Parsed so nothing carries over from the first call.
    p = Parse({"--seconds", "0", "--seed", "0", "--window", "320x240", "--pause-at", "0"});
    // Zero is a real pause time, distinct from the -1 that means no pause.
    EXPECT_EQ(p.options.pauseAt, 0.f);
    EXPECT_EQ(p.status, 0) << p.errors;
    EXPECT_EQ(p.options.seed, 0u);
    EXPECT_EQ(p.options.windowWidth, 320);
}

TEST(CommandLine, AHugeUnknownArgumentIsNotEchoedWhole) {
    const Parsed p = Parse({"--" + std::string(1 << 20, 'x')});
    EXPECT_EQ(p.status, 2);
    // Bounds the whole error text, not just its first line, against an argument of over a million
    // characters.
    EXPECT_LT(p.errors.size(), 4000u);
}

} // namespace
