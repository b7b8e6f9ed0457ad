#pragma once
// Workloads that show the frame's cost at scale, run headless by the benchmarks and by hand:
//   stress/shapes  N drifting shapes (1,000 unless --shapes says otherwise) on a floor that
//                  grows with them, no tanks, every shape simulated wherever it is;
//   stress/bots    100 bots at level 45, all playing and always firing, 500 shapes on a
//                  315 x 315 floor, the player's tank driven by the autoplayer.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

inline constexpr const char* kStressShapesScenario = "stress/shapes";
inline constexpr const char* kStressBotsScenario = "stress/bots";
inline constexpr int kStressShapesDefault = 1000;
inline constexpr int kMaxStressShapes = 100000;

/// Side of the stress floor for `shapes` shapes: 1,000 of them on 446 x 446, the same
/// density at every count.
float StressFloorSize(int shapes);

/// Builds stress/shapes with `shapes` shapes (0: the --shapes option, else the default).
void BuildStressShapes(engine::Scene& scene, int shapes = 0);
void ReportStressShapes(engine::Scene& scene, nlohmann::json& report);
void BuildStressBots(engine::Scene& scene);
void ReportStressBots(engine::Scene& scene, nlohmann::json& report);

/// Registers both scenarios.
void RegisterStressScenarios();

} // namespace app
