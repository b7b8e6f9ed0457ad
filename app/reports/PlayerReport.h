#pragma once
// The player's side of a headless report: bullets in flight and pooled, volleys fired,
// deaths, and what the autoplayer did.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

/// Adds "counts.bullets_in_flight", "counts.bullets_pooled", "volleys", "player.deaths" and,
/// with the autoplayer, "autoplay" to `report`.
void ReportPlayer(engine::Scene& scene, nlohmann::json& report);

} // namespace app
