/*
 * Fills the scenario registry with the built-in scenarios. Some are registered here directly, as a
 * name, a description and a scene builder with optional hooks to drive the scene, report on it and
 * load its data; a null hook means the scenario has none. The rest come from the register
 * functions of their own groups.
 */
#include "app/Scenario.h"
#include "app/autoplay/Autoplayer.h"
#include "app/scenarios/ArenaShots.h"
#include "app/scenarios/EngineDemo.h"
#include "app/scenarios/GameFlow.h"
#include "app/scenarios/MenuShots.h"
#include "app/scenarios/MetaScenarios.h"
#include "app/scenarios/MultiplayerScenarios.h"
#include "app/scenarios/Showcase.h"
#include "app/scenarios/StressScenes.h"
#include "app/scenes/ClassTreeScene.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/SkinSheetScene.h"

namespace app {

void RegisterBuiltinScenarios() {
    // The flag lasts as long as the program, so a later call returns at once and nothing is
    // registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterGameFlow();
    RegisterScenario({"engine/demo", "drifting trigger bodies, a routine and a camera", BuildEngineDemo,
                      nullptr, ReportEngineDemo, nullptr});
    RegisterScenario({"showcase", "every mesh kind, effect and widget the renderer draws", BuildShowcase,
                      nullptr, ReportShowcase, nullptr});
    // Of the scenarios registered directly here, this is the only one with a drive hook, which
    // lets the autoplayer play it.
    RegisterScenario({"game/match", "the single-player match",
                      [](engine::Scene& scene) { BuildMatchScene(scene); }, Autoplayer::DriveScene,
                      ReportMatch, LoadMatchData});
    RegisterScenario({"game/classes", "every class of the tree in its cannon set, a row per stage",
                      BuildClassTreeScene, nullptr, ReportClassTree, LoadMatchData});
    // The skin sheet and the icon sheet below add no figures of their own to a report, but they
    // still load the match data.
    RegisterScenario({"game/skins",
                      "every skin of the shop on its body, the bots' colours and the shop pictures",
                      BuildSkinSheetScene, nullptr, nullptr, LoadMatchData});
    RegisterScenario({"game/icons", "every class and buff icon with its title", BuildIconSheetScene, nullptr,
                      nullptr, LoadMatchData});
    RegisterArenaShots();
    RegisterMenuShots();
    RegisterStressScenarios();
    RegisterMetaScenarios();
    RegisterMultiplayerScenarios();
}

} // namespace app
