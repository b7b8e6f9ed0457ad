// polytank: the windowed game, or a headless run with a JSON report (see README.md).
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ReportFile.h"
#include "app/RunSetup.h"
#include "app/Scenario.h"
#include "app/StopSignals.h"
#include "app/scenes/MatchScene.h"

#include "game/core/ClassCatalogue.h"
#ifdef POLYTANK_HAS_WINDOW
#include "app/WindowedRun.h"
#endif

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

    // The class the autoplayer is to head for must be in the tree; a class file that does not
    // load is reported by the run itself, as any broken data is.
    if (!options.autoplayClass.empty()) {
        polytank::ClassCatalogue catalogue;
        std::string dataError;
        if (polytank::LoadClassCatalogue(catalogue, dataError) &&
            catalogue.IndexOf(options.autoplayClass) < 0) {
            std::cerr << "polytank: --autoplay-class " << app::Echo(options.autoplayClass)
                      << " names no class of classes.json (see --scenario game/classes)\n";
            return 2;
        }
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
    if (!options.report.empty() && !app::WriteReport(report, options.report, error)) {
        std::cerr << "polytank: " << error << "\n";
        return 1;
    }
    // A run stopped by a signal saved and reported what it had, and still says it was stopped.
    if (const int signal = app::StopSignals::Received(); signal != 0) {
        std::cerr << "polytank: stopped by " << app::StopSignals::ReceivedName() << " after "
                  << report.value("frames", 0) << " frames; progress was saved\n";
        return 128 + signal;
    }
    return 0;
}
