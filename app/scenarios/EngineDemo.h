#pragma once
// The engine's demo scene, run by the headless build until the game scenes exist.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {
void BuildEngineDemo(engine::Scene& scene);
void ReportEngineDemo(engine::Scene& scene, nlohmann::json& report);
} // namespace app
