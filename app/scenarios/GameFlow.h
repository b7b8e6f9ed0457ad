#pragma once
// The "game" scenario, what `polytank` runs when no scenario is named: the loading scene, the
// terms on a first launch, then the main scene.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
struct InputState;
} // namespace engine

namespace app {

/// With --autoplay: accepts the terms on the loading scene, then plays the main scene.
void DriveGame(engine::Scene& scene, engine::InputState& in);
/// "TermsAccepted" and the fields of whichever scene runs at the end.
void ReportGame(engine::Scene& scene, nlohmann::json& report);
/// Adds the "game" scenario.
void RegisterGameFlow();

} // namespace app
