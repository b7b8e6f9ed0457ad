#pragma once
// "LoadingScene", the scene the game opens in: the title, the loading bar, the terms panel of a
// first launch, the advert wrapper that lives for the rest of the run, and the pause notice.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

inline constexpr const char* kLoadingSceneName = "LoadingScene";

/// Lays the loading scene out; its LoadingScene component then loads "MainScene".
void BuildLoadingScene(engine::Scene& scene);
/// The loading scene's field of a report: "screen", "terms" or "loading".
void ReportLoadingScene(engine::Scene& scene, nlohmann::json& report);

} // namespace app
