/*
 * Plugs the game into the scenario registry: LoadMatchData prepares a run, DriveGame feeds it
 * input and ReportGame fills its report. Driving and reporting both choose their work by the name
 * of the running scene, so one scenario serves the loading scene and the match alike.
 */
#include "app/scenarios/GameFlow.h"

#include "app/Options.h"
#include "app/Scenario.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/TermsAutoplay.h"
#include "app/scenes/LoadingSceneBuilder.h"
#include "app/scenes/MatchScene.h"

#include "game/persistence/Prefs_Saves.h"

#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace app {

void DriveGame(engine::Scene& scene, engine::InputState& in) {
    if (scene.name() == kLoadingSceneName) {
        // Without --autoplay the terms stay unanswered; either way the return keeps the loading
        // scene away from the Autoplayer.
        if (CurrentOptions().autoplay) AcceptTermsLikeAPlayer(scene, in);
        return;
    }
    Autoplayer::DriveScene(scene, in);
}

void ReportGame(engine::Scene& scene, nlohmann::json& report) {
    report["TermsAccepted"] = polytank::Prefs_Saves::LoadTermsAccepted() ? 1 : 0;
    if (scene.name() == kLoadingSceneName)
        ReportLoadingScene(scene, report);
    else if (scene.name() == kMatchSceneName)
        ReportMatch(scene, report);
}

void RegisterGameFlow() {
    Scenario game;
    game.name = "game";
    game.description =
        "the game from its start: the loading scene, the terms on a first launch, the main scene";
    game.drive = DriveGame;
    game.report = ReportGame;
    game.prepare = LoadMatchData;
    RegisterScenario(std::move(game));
}

} // namespace app
