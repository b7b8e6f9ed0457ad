#pragma once
// Named set-ups that tests, screenshots and benchmarks share: `polytank --scenario NAME`.
// A scenario builds a scene and may drive input and add to the run's report.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
struct InputState;
} // namespace engine

namespace app {

struct Scenario {
    std::string name;
    std::string description;
    /// Builds the scene's objects (inside the scene's build phase). Without it the run starts
    /// in the game's first scene, "LoadingScene", and goes on through the game's scenes.
    std::function<void(engine::Scene&)> build;
    /// Optional: input for each frame, before the frame runs.
    std::function<void(engine::Scene&, engine::InputState&)> drive;
    /// Optional: the scenario's own fields of the report.
    std::function<void(engine::Scene&, nlohmann::json&)> report;
    /// Optional: reads and validates the scenario's data before its scene is built; false
    /// (with `error` naming the file and the field) stops the run before anything starts.
    std::function<bool(std::string& error)> prepare;
};

/// Adds a scenario; a second one with the same name replaces the first.
void RegisterScenario(Scenario scenario);
const Scenario* FindScenario(std::string_view name);
const std::vector<Scenario>& AllScenarios();
/// Registers every scenario the app knows (idempotent).
void RegisterBuiltinScenarios();

} // namespace app
