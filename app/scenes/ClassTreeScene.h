#pragma once
// A look at the whole class tree: one tank per class in its cannon set, a row per stage, each
// under its title. Registered as the scenario "game/classes".

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace app {

void BuildClassTreeScene(engine::Scene& scene);
/// Every class and buff icon on a grid with its title: the scenario "game/icons".
void BuildIconSheetScene(engine::Scene& scene);
void ReportClassTree(engine::Scene& scene, nlohmann::json& report);

} // namespace app
