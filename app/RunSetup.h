#pragma once
// What a headless run and a windowed run both do before their first frame: find the scenario,
// check its data, open the saves and start from clean input and an empty list of scenes.

#include "app/Options.h"
#include "app/Scenario.h"
#include "engine/store/KeyValueStore.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
struct InputState;
}

namespace app {

struct RunSetup {
    const Scenario* scenario = nullptr;
    /// The saves the run reads and writes; PlayerPrefs uses it until the run hands it back.
    std::unique_ptr<engine::KeyValueStore> store;
};

/// The scenario the game runs when none is named.
std::string DefaultScenarioName();

/// Readies the run `options` ask for. With `savesInMemoryUnlessNamed` a run given no data
/// directory keeps its saves in memory, so scripted runs leave the player's own saves alone.
/// False, with `error` saying why, for an unknown scenario or data that fails its checks.
bool SetUpRun(const Options& options, bool savesInMemoryUnlessNamed, RunSetup& setup, std::string& error);

/// The scene a run of `scenario` starts in: its own, or the game's first scene.
std::string StartSceneOf(const Scenario& scenario);

/// The platform's per-frame input hook: the scenario's scripted input for the active scene.
std::function<void(engine::InputState&)> ScenarioInput(const Scenario& scenario);

} // namespace app
