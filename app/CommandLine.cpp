/*
 * Turns argv into an Options, or into help or an error message with a return code. CLI11 collects
 * the flags and text; the seed, the times, the window size and the shape count arrive as strings
 * and go through the strict readers below. Checks that involve two options come last, after each
 * value has been read. The first failed check prints its reason with the usage and returns 2, and
 * o may by then hold some of the values.
 */
#include "app/Options.h"
#include "app/scenarios/StressScenes.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace app {

namespace {

// Whole numbers are read strictly: digits only, all of them, within the type. A sign, a
// fraction or an overflow is an error, never a wrapped or clamped value.
template <class T> bool ReadWhole(std::string_view text, T& out) {
    // Twenty digits is the length of the largest 64-bit value, 18446744073709551615, so longer
    // text is refused unread, even when the extra digits are leading zeros.
    if (text.empty() || text.size() > 20) return false;
    // from_chars takes a leading minus for a signed T such as int, so the digits are checked
    // first.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Text of allowed length can still be too large for T: 18446744073709551616 for the seed, or
    // 99999999999 for an int, gives result_out_of_range and leaves out unchanged.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    // strtod takes exponents, so "1e3" is 1000, and stops at the first character it cannot use;
    // end must reach the end of the text, so "10s" is refused.
    const double v = std::strtod(text.c_str(), &end);
    // NaN fails every comparison, so the range is written as what it must be.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || !(v >= 0.0 && v <= 86400.0))
        return false;
    out = static_cast<float>(v);
    return true;
}

// Text quoted back in a message is cut so that a huge argument cannot flood the terminal.
std::string Cut(const std::string& text, std::size_t most) {
    return text.size() > most ? text.substr(0, most) + "..." : text;
}

// Splits at the first x, so "1560x720" gives 1560 and 720, while "400x300x2" fails on the digits
// of "300x2". w and h can already be changed when this returns false.
bool ReadWindow(std::string_view text, int& w, int& h) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ReadWhole(text.substr(0, x), w) && ReadWhole(text.substr(x + 1), h) && w >= 320 && h >= 240 &&
           w <= 7680 && h <= 4320;
}

} // namespace

std::string Echo(const std::string& text) {
    return "'" + Cut(text, 40) + "'";
}

int ParseCommandLine(int argc, char** argv, Options& o, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Polytank: an arena tank shooter"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.add_flag("--headless", o.headless, "Run without a window, at 60 simulated frames per second");
    // These stay text so that the strict readers, not CLI11's own conversion, decide what a number
    // is. Empty text counts as not given and leaves the default in Options.
    std::string seconds, seed, window, shapes;
    cli.add_option("--seconds", seconds, "Seconds of game time to run (0 to 86400), then exit");
    cli.add_option("--seed", seed, "Seed of the match's random numbers (0 to 18446744073709551615)");
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in autoplayer drive the player's tank");
    cli.add_option("--autoplay-skill", o.autoplaySkill,
                   "How well the autoplayer plays, from 0 (a beginner) to 1 (sharp); default 0.8")
        ->check(CLI::Range(0.f, 1.f));
    cli.add_option("--autoplay-class", o.autoplayClass,
                   "Autoplay, taking at each class change the class on the way to NAME");
    cli.add_option("--report", o.report, "Write a JSON report to FILE, or - for standard output");
    cli.add_option("--screenshot", o.screenshot, "Save what the window shows after --seconds to FILE.png");
    cli.add_option("--scenario", o.scenario, "Run the named scenario instead of the game");
    cli.add_option("--data-dir", o.dataDir, "Directory for saves (default: the XDG data directory)");
    cli.add_flag("--list-scenarios", o.listScenarios, "List the scenarios and exit");
    cli.add_flag("--developer", o.developer, "Enable developer keys and overlays");
    cli.add_option("--shapes", shapes,
                   "Shapes in the stress/shapes scenario (1 to " + std::to_string(kMaxStressShapes) +
                       "; its floor grows with them)");
    std::string pauseAt;
    cli.add_option("--pause-at", pauseAt,
                   "Pause the run at S seconds (0 to 86400) for one second, as a focus loss would");
    cli.add_option("--window", window,
                   "Window size WIDTHxHEIGHT (default 1280x720), e.g. 1560x720 for a phone");
    auto refuse = [&](const std::string& why) {
        err << "polytank: " << why << "\n\n" << cli.help();
        return 2;
    };
    try {
        // CallForHelp derives from ParseError in CLI11, so its handler must come first or a
        // request for help would be refused with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 1;
    } catch (const CLI::ParseError& e) {
        return refuse(Cut(e.what(), 300));
    }
    if (!seconds.empty() && !ReadSeconds(seconds, o.seconds))
        return refuse("--seconds wants a number of seconds from 0 to 86400, got " + Echo(seconds));
    if (!seed.empty() && !ReadWhole(seed, o.seed))
        return refuse("--seed wants a whole number from 0 to 18446744073709551615, got " + Echo(seed));
    // 0 is a real time here, a pause at the start; the default of -1 means never, and ReadSeconds
    // accepts no negative time.
    if (!pauseAt.empty() && !ReadSeconds(pauseAt, o.pauseAt))
        return refuse("--pause-at wants a number of seconds from 0 to 86400, got " + Echo(pauseAt));
    if (!window.empty() && !ReadWindow(window, o.windowWidth, o.windowHeight))
        return refuse("--window wants WIDTHxHEIGHT between 320x240 and 7680x4320, got " + Echo(window));
    if (!shapes.empty() && (!ReadWhole(shapes, o.shapes) || o.shapes < 1 || o.shapes > kMaxStressShapes))
        return refuse("--shapes wants a whole number from 1 to " + std::to_string(kMaxStressShapes) +
                      ", got " + Echo(shapes));
    if (!shapes.empty() && o.scenario != kStressShapesScenario)
        return refuse(std::string("--shapes only applies to --scenario ") + kStressShapesScenario);
    if (!o.screenshot.empty() && o.headless) return refuse("--screenshot needs a window; drop --headless");
    // Zero seconds means running until the window closes, and a headless run has no window to
    // close.
    if (o.headless && o.seconds <= 0.f) return refuse("--headless needs --seconds S with S > 0");
    if (!o.autoplayClass.empty()) o.autoplay = true;
    return 0;
}

} // namespace app
