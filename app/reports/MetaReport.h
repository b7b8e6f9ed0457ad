#pragma once
// The report's view of the screens around the match: which one is open ("screen": "shop",
// "skin_grid", "upgrades", "settings", "difficulty", "tutorial") and their counters under
// "meta".

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class Scene;
}

namespace app {

/// The meta screen shown now, or the empty string when none is.
std::string OpenMetaScreen(const engine::Scene& scene);
/// Adds "screen" (when a meta screen is open) and "meta".
void ReportMeta(engine::Scene& scene, nlohmann::json& report);

} // namespace app
