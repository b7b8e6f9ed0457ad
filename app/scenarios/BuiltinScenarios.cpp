#include "app/Scenario.h"
#include "app/scenarios/EngineDemo.h"

namespace app {

void RegisterBuiltinScenarios() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScenario({"engine/demo", "drifting trigger bodies, a routine and a camera", BuildEngineDemo, nullptr,
                      ReportEngineDemo});
}

} // namespace app
