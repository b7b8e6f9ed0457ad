#pragma once
// Keeps the number of the arena's shapes and gems in play as they come and go, and their range
// over the run sampled once a frame, so a run's report can show that their numbers never
// changed; adds the arena's figures to the report. Once a second of play it also counts the
// shapes on screen, and how long the player would drive at its top speed from the screen's edge
// to the nearest shape off it (none when one is on screen): how busy the arena looks from the
// player's seat, and how soon a moving player has something to shoot.

#include "engine/core/Component.h"

#include <array>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace polytank {
class Diamonds_Manager;
class GameUi_Manager;
class MatchSession;
class Shapes_Manager;
} // namespace polytank

namespace app {

class ArenaCensus : public engine::Component {
    POLY_COMPONENT(ArenaCensus)
public:
    polytank::Shapes_Manager* shapes = nullptr;
    polytank::Diamonds_Manager* diamonds = nullptr;
    polytank::GameUi_Manager* hud = nullptr;
    const polytank::MatchSession* session = nullptr; // the player's match; none in the stress arenas
    int shapesMin = -1, shapesMax = -1;              // shapes in play, over the run
    int diamondsMin = -1, diamondsMax = -1;          // gems in play, over the run
    int shapesNow = 0, diamondsNow = 0;              // in play now, kept by their CensusMarks
    int gemsBanked = 0;                              // gems of matches ended since the run began
    int lastGems = 0;

    /// Shapes on screen, sampled once a second while the player's tank is in play.
    struct ViewSamples {
        static constexpr int kMaxCount = 128; // histogram buckets; more counts as the last
        std::array<int, kMaxCount + 1> histogram{};
        int samples = 0, min = -1, max = -1;
        long long sum = 0;
        void Add(int shapesInView);
        /// The count that `fraction` of the samples reach or exceed (0.95: all but the lowest 5 %).
        int Floor(float fraction) const;
        double Mean() const { return samples ? static_cast<double>(sum) / samples : 0.0; }
    };
    ViewSamples viewShapes;     // shapes on screen
    ViewSamples driveTenths;    // tenths of a second of driving to the nearest shape, 0 on screen
    float nextViewSample = 1.f; // scene time of the next sample, seconds

protected:
    void Start() override;
    void LateUpdate() override;
};

/// On a shape or gem template: counts its copies in play (active in the hierarchy) into the
/// census, so no walk over the arena is needed.
class CensusMark : public engine::Component {
    POLY_COMPONENT(CensusMark)
public:
    enum class Kind { Shape, Diamond };
    ArenaCensus* census = nullptr; // a live object, shared by every copy
    Kind kind = Kind::Shape;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Writes counts.shapes/diamonds, counts_range, shapes_destroyed and player.gems/score.
void ReportArena(engine::Scene& scene, nlohmann::json& report);

} // namespace app
