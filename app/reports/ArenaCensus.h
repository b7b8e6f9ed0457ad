#pragma once
// Counts the arena's shapes and gems in play every frame, so a run's report can show that
// their numbers never changed, and adds the arena's figures to the report.

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace polytank {
class Diamonds_Manager;
class GameUi_Manager;
class Shapes_Manager;
} // namespace polytank

namespace app {

class ArenaCensus : public engine::Component {
    POLY_COMPONENT(ArenaCensus)
public:
    polytank::Shapes_Manager* shapes = nullptr;
    polytank::Diamonds_Manager* diamonds = nullptr;
    polytank::GameUi_Manager* hud = nullptr;
    int shapesMin = -1, shapesMax = -1;     // shapes in play, over the run
    int diamondsMin = -1, diamondsMax = -1; // gems in play, over the run
    int shapesNow = 0, diamondsNow = 0;
    int gemsBanked = 0; // gems of matches ended since the run began
    int lastGems = 0;

protected:
    void Start() override;
    void LateUpdate() override;
};

/// Writes counts.shapes/diamonds, counts_range, shapes_destroyed and player.gems/score.
void ReportArena(engine::Scene& scene, nlohmann::json& report);

} // namespace app
