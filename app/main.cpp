// polytank: the windowed game, or a headless run with a JSON report (see README.md).
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/RunSetup.h"
#include "app/Scenario.h"
#include "app/scenes/MatchScene.h"
#ifdef POLYTANK_HAS_WINDOW
#include "app/WindowedRun.h"
#endif

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    app::Options options;
    int parsed = app::ParseCommandLine(argc, argv, options);
    if (parsed == 1) return 0;
    if (parsed != 0) return 2;
    app::SetDeveloperMode(options.developer);

    if (options.listScenarios) {
        app::RegisterBuiltinScenarios();
        for (const app::Scenario& s : app::AllScenarios())
            std::cout << s.name << "  " << s.description << "\n";
        return 0;
    }

    // Naming a scenario that does not exist is a bad command line (status 2); anything that
    // stops a run once it is asked for properly, such as a broken data file, is status 1.
    app::RegisterBuiltinScenarios();
    const std::string scenario = options.scenario.empty() ? app::DefaultScenarioName() : options.scenario;
    if (!app::FindScenario(scenario)) {
        std::cerr << "polytank: unknown scenario \"" << scenario << "\" (see --list-scenarios)\n";
        return 2;
    }

#ifdef POLYTANK_HAS_WINDOW
    if (!options.headless) {
        std::string windowError;
        if (app::RunWindowed(options, windowError)) return 0;
        std::cerr << "polytank: " << windowError << "\n";
        return 1;
    }
#endif
    if (!options.headless) {
        std::cerr << "polytank: built without a window; running headless instead\n";
        options.headless = true;
        if (options.seconds <= 0.f) options.seconds = 10.f;
        if (options.report.empty()) options.report = "-";
    }

    nlohmann::json report;
    std::string error;
    if (!app::RunHeadless(options, report, error)) {
        std::cerr << "polytank: " << error << "\n";
        return 1;
    }
    if (options.report == "-") {
        std::cout << report.dump(2) << "\n";
    } else if (!options.report.empty()) {
        std::ofstream out(options.report);
        if (!out) {
            std::cerr << "polytank: cannot write the report to " << options.report << "\n";
            return 1;
        }
        out << report.dump(2) << "\n";
    }
    return 0;
}
