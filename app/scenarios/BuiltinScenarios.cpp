#include "app/Scenario.h"
#include "app/match/MatchScene.h"
#include "app/scenarios/EngineDemo.h"

namespace app {

void RegisterBuiltinScenarios() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenario({"engine/demo", "drifting trigger bodies, a routine and a camera", BuildEngineDemo,
                      nullptr, ReportEngineDemo, nullptr});
    RegisterScenario(
        {"game/match", "the single-player match", BuildMatchScene, nullptr, ReportMatch, LoadMatchData});
}

} // namespace app
