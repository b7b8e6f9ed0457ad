#pragma once
// The multiplayer scene, "MultiplayerScene": the single-player scene's tank, camera, HUD and
// bullets on a smaller arena whose shapes and diamonds belong to a world authority, with its
// own screens. The authority runs on this machine and the world objects reach it through the
// world link.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

/// The scene's name.
inline constexpr const char* kMultiplayerSceneName = "MultiplayerScene";

/// Builds the multiplayer scene. Loads the match data first when it has not been loaded.
void BuildMultiplayerScene(engine::Scene& scene);
/// Adds the multiplayer fields to a headless report: "mp" (what the authority did, while it
/// lives), and in the multiplayer scene the player and the "screen".
void ReportMultiplayer(engine::Scene& scene, nlohmann::json& report);

} // namespace app
