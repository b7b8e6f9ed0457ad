#pragma once
// The single-player match scene, "MainScene": its data (loaded and validated before the scene
// is built, so a broken file stops start-up with a message), its builder and its report.

#include "game/core/ClassCatalogue.h"
#include "game/core/MatchTuning.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class Scene;
struct SceneRecipe;
} // namespace engine

namespace app {

/// The scene's name.
inline constexpr const char* kMatchSceneName = "MainScene";

/// Reads and validates the match's data files (classes, buffs, tuning). On failure returns
/// false with `error` naming the file and the field; the data loaded before stays in use.
bool LoadMatchData(std::string& error);
/// The class tree, cannon layouts and buffs last loaded by LoadMatchData.
const polytank::ClassCatalogue& MatchCatalogue();
/// The tuning the next match scene is built with: as LoadMatchData read it (the defaults
/// before that), and changed by benchmarks that play other counts.
polytank::MatchTuning& CurrentMatchTuning();

/// Developer mode (--developer): the on-screen debug log and the developer keys of the
/// player's tank (L a level, M the top level, O death).
void SetDeveloperMode(bool on);

/// The match scene as steps a background load spreads over frames: the data (when not loaded
/// yet), the synthesised sounds, then one builder per subsystem (see MatchBuilders.h). Each
/// step's weight is what it measured in milliseconds on a development machine.
/// With `tuning` the scene is built with those numbers instead of the loaded ones, and with
/// `shapesAlwaysSimulated` every shape drifts and collides wherever it is (the stress scenarios).
engine::SceneRecipe MatchSceneRecipe(const polytank::MatchTuning* tuning = nullptr,
                                     bool shapesAlwaysSimulated = false);
/// Builds the match scene at once: every step of MatchSceneRecipe in order.
void BuildMatchScene(engine::Scene& scene);
/// As BuildMatchScene, with tuning of its own (see MatchSceneRecipe).
void BuildMatchSceneWith(engine::Scene& scene, const polytank::MatchTuning& tuning,
                         bool shapesAlwaysSimulated);
/// Adds the match's fields to a headless report (those whose game code exists).
void ReportMatch(engine::Scene& scene, nlohmann::json& report);

} // namespace app
