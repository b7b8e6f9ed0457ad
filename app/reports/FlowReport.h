#pragma once
// The report's record of the menus: how many matches, game overs, restarts, revives, free
// gems and returns to the main menu the run went through, how often each screen around the
// match was opened and how many skins were chosen ("flow"), and the screen at its end
// ("screen").

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

/// Adds "flow" and "screen" when the scene has the menus.
void ReportFlow(engine::Scene& scene, nlohmann::json& report);

} // namespace app
