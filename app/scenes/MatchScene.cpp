#include "app/scenes/MatchScene.h"

#include "app/art/SkinBodies.h"
#include "app/reports/ArenaCensus.h"
#include "app/reports/BotsRecord.h"
#include "app/reports/FlowReport.h"
#include "app/reports/PlayerReport.h"
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "game/match/MatchSession.h"

#include "game/core/BaseUpgrade.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/SaveNoticeBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
struct MatchData {
    polytank::ClassCatalogue catalogue;
    polytank::MatchTuning tuning;
    bool loaded = false;
};
MatchData& Data() {
    static MatchData data;
    return data;
}
} // namespace

bool LoadMatchData(std::string& error) {
    polytank::ClassCatalogue loaded;
    if (!polytank::LoadClassCatalogue(loaded, error)) return false;
    if (!LoadMatchSkins(error)) return false;
    // Every tank carries all of these, so the tuning's bot count is held to what they add up to.
    std::size_t partsPerTank = 0;
    for (const std::vector<polytank::CannonSpec>& cannons : loaded.cannons)
        partsPerTank += cannons.size();
    for (const polytank::SkinDefinition* skin : MatchSkins().All())
        partsPerTank += skin->look.parts.size();
    polytank::MatchTuning tuning;
    if (!polytank::LoadMatchTuning(tuning, error, partsPerTank)) return false;
    Data().catalogue = std::move(loaded);
    Data().tuning = tuning;
    Data().loaded = true;
    return true;
}

const polytank::ClassCatalogue& MatchCatalogue() {
    return Data().catalogue;
}

polytank::MatchTuning& CurrentMatchTuning() {
    return Data().tuning;
}

void SetDeveloperMode(bool on) {
    polytank::DebugCanvas::debug = on;
    polytank::UpgradeManager::developerKeys = on;
}

void BuildMatchScene(engine::Scene& scene) {
    if (!Data().loaded) {
        // Callers validate at start-up; a scene built without that still gets a clear message.
        std::string error;
        if (!LoadMatchData(error)) engine::Log::Error("MatchScene", error);
    }
    MatchContext ctx{scene, Data().catalogue, scene.seed()};
    MetaScreens meta;
    ctx.meta = &meta;
    BuildServices(ctx);
    BuildTankTemplate(ctx);
    BuildPlayer(ctx);
    BuildPresentation(ctx);
    BuildBulletPool(ctx);
    BuildArena(ctx);
    BuildHud(ctx);
    BuildBots(ctx);
    BuildScoreboard(ctx);
    BuildMenus(ctx);
    BuildMetaScreens(ctx);
    BuildMatchStart(ctx);
}

void ReportMatch(engine::Scene& scene, nlohmann::json& report) {
    ReportBots(scene, report);
    ReportFlow(scene, report);
    if (const auto* notice = scene.FindObjectOfType<polytank::SaveNoticeBanner>(true);
        notice && !notice->shown().empty())
        report["save_notice"] = notice->shown();
    const polytank::MatchSession* session = scene.FindObjectOfType<polytank::MatchSession>(true);
    const polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
    const polytank::UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
    if (!um) return;
    nlohmann::json player = nlohmann::json::object();
    player["level"] = um->level;
    player["max_level"] = std::max(session->highestLevel, um->level);
    player["exp"] = std::round(static_cast<double>(um->exp) * 10.0) / 10.0;
    if (um->currentBaseUpgrade) {
        player["class"] = um->currentBaseUpgrade->name;
        player["stage"] = um->currentStage;
    }
    report["player"] = std::move(player);
    ReportArena(scene, report);
    ReportPlayer(scene, report);
}

} // namespace app
