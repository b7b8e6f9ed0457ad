#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

namespace app {

int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"Polytank: an arena tank shooter"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.add_flag("--headless", o.headless, "Run without a window, at 60 simulated frames per second");
    cli.add_option("--seconds", o.seconds, "Seconds of game time to run, then exit")
        ->check(CLI::Range(0.f, 86400.f));
    cli.add_option("--seed", o.seed, "Seed of the match's random numbers");
    cli.add_flag("--autoplay", o.autoplay, "Let the built-in autoplayer drive the player's tank");
    cli.add_option("--autoplay-skill", o.autoplaySkill,
                   "How well the autoplayer plays, from 0 (a beginner) to 1 (sharp); default 0.8")
        ->check(CLI::Range(0.f, 1.f));
    cli.add_option("--report", o.report, "Write a JSON report to FILE, or - for standard output");
    cli.add_option("--screenshot", o.screenshot, "Save what the window shows after --seconds to FILE.png");
    cli.add_option("--scenario", o.scenario, "Run the named scenario instead of the game");
    cli.add_option("--data-dir", o.dataDir, "Directory for saves (default: the XDG data directory)");
    cli.add_flag("--list-scenarios", o.listScenarios, "List the scenarios and exit");
    cli.add_flag("--developer", o.developer, "Enable developer keys and overlays");
    std::string window;
    cli.add_option("--window", window,
                   "Window size WIDTHxHEIGHT (default 1280x720), e.g. 1560x720 for a phone");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 1;
    } catch (const CLI::ParseError& e) {
        std::cerr << "polytank: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
            w < 320 || h < 240 || w > 7680 || h > 4320) {
            std::cerr << "polytank: --window wants WIDTHxHEIGHT between 320x240 and 7680x4320, got '"
                      << window << "'\n\n"
                      << cli.help();
            return 2;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.screenshot.empty() && o.headless) {
        std::cerr << "polytank: --screenshot needs a window; drop --headless\n\n" << cli.help();
        return 2;
    }
    if (o.headless && o.seconds <= 0.f) {
        std::cerr << "polytank: --headless needs --seconds S with S > 0\n\n" << cli.help();
        return 2;
    }
    return 0;
}

} // namespace app
