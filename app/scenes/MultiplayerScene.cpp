#include "app/scenes/MultiplayerScene.h"

#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MultiplayerBuilders.h"

#include "game/match/MatchSession.h"
#include "game/multiplayer/MPUi_Manager.h"
#include "game/multiplayer/MPWorldMirror.h"
#include "game/multiplayer/ServerTest.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace app {

void BuildMultiplayerScene(engine::Scene& scene) {
    std::string error;
    if (MatchCatalogue().classes.empty() && !LoadMatchData(error))
        engine::Log::Error("MultiplayerScene", error);
    MatchContext ctx{scene, MatchCatalogue(), scene.seed()};
    ctx.multiplayer = true;
    BuildServices(ctx);
    BuildTankTemplate(ctx);
    BuildPlayer(ctx);
    BuildPresentation(ctx);
    BuildBulletPool(ctx);
    BuildMultiplayerWorld(ctx);
    BuildHud(ctx);
    // The session only keeps the run's records here: the screen flow starts the match.
    auto& session = scene.CreateGameObject("MatchSession").AddComponent<polytank::MatchSession>();
    session.player = ctx.player;
    session.playerHub = ctx.playerHub;
    session.spawnOnStart = false;
    // Last, so the HUD has laid itself out when the flow resets it on the first frame.
    BuildMultiplayerScreens(ctx);
}

void ReportMultiplayer(engine::Scene& scene, nlohmann::json& report) {
    // The authority outlives the scene, so a run that went back to the main scene still says
    // what happened in the multiplayer one.
    if (const polytank::ServerTest* server = polytank::ServerTest::INSTANCE) {
        const polytank::ServerWorld& world = server->world;
        report["mp"] = {{"shapes_destroyed", world.shapesDestroyed},
                        {"diamonds_taken", world.diamondsMoved},
                        {"authority_moves", world.moves}};
    }
    ReportMatch(scene, report);
    if (const auto* flow = scene.FindObjectOfType<polytank::MPUi_Manager>(true)) {
        report["screen"] = flow->ScreenName();
        report["mp"]["matches"] = flow->matches;
        report["mp"]["game_overs"] = flow->gameOvers;
        report["mp"]["restarts"] = flow->restarts;
    }
    if (const auto* mirror = scene.FindObjectOfType<polytank::MPWorldMirror>(true)) {
        report["mp"]["player_shapes_destroyed"] = mirror->shapesDestroyed;
        report["mp"]["player_diamonds_taken"] = mirror->diamondsTaken;
    }
}

} // namespace app
