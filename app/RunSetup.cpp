#include "app/RunSetup.h"

#include "app/DataDirectory.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/LoadingSceneBuilder.h"

#include "game/persistence/SaveNotice.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace app {

std::string DefaultScenarioName() {
    return "game";
}

bool SetUpRun(const Options& options, bool savesInMemoryUnlessNamed, RunSetup& setup, std::string& error) {
    using namespace engine;
    RegisterBuiltinScenarios();
    SetCurrentOptions(options);
    const std::string name = options.scenario.empty() ? DefaultScenarioName() : options.scenario;
    setup.scenario = FindScenario(name);
    if (!setup.scenario) {
        error = "unknown scenario \"" + name + "\" (see --list-scenarios)";
        return false;
    }
    if (setup.scenario->prepare && !setup.scenario->prepare(error)) return false;

    if (savesInMemoryUnlessNamed && options.dataDir.empty()) {
        setup.store = MakeMemoryStore();
    } else {
        std::string storeMessage; // already logged by the store; the run goes on either way
        std::string notice;
        setup.store = OpenGameStore(options.dataDir, storeMessage, &notice);
        // The player hears of it in the game, not only on a terminal they may never see.
        polytank::SaveNotice::Post(notice);
    }
    PlayerPrefs::Use(setup.store.get());
    Input::State() = InputState{};
    SceneManager::Reset();
    // The game's scenes are loadable from every run, so a scenario may move on to them.
    RegisterGameScenes();
    if (setup.scenario->build) SceneManager::Register(setup.scenario->name, setup.scenario->build);
    return true;
}

std::string StartSceneOf(const Scenario& scenario) {
    return scenario.build ? scenario.name : std::string(kLoadingSceneName);
}

std::function<void(engine::InputState&)> ScenarioInput(const Scenario& scenario) {
    return [&scenario](engine::InputState& in) {
        if (scenario.drive)
            if (engine::Scene* s = engine::SceneManager::GetActiveScene()) scenario.drive(*s, in);
    };
}

} // namespace app
