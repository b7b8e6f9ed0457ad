#pragma once
// Watches the bots through a run for the headless report: how many are in the arena (lowest and
// highest), and the highest level any bot reached.

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace polytank {
class AIEnemies_Manager;
}

namespace app {

class BotsRecord : public engine::Component {
    POLY_COMPONENT(BotsRecord)
public:
    polytank::AIEnemies_Manager* spawner = nullptr;
    int fewestAlive = -1; // -1 until the first frame was seen
    int mostAlive = 0;
    int highestLevel = 0;

protected:
    void LateUpdate() override;
};

/// Adds "bots" ({alive, playing, deaths, max_level}), "board" (the ten rows as shown) and the
/// bots' entries of "counts" and "counts_range" to a match report.
void ReportBots(engine::Scene& scene, nlohmann::json& report);

} // namespace app
