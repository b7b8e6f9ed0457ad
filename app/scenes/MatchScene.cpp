/*
 * Loads the match's data, turns the building of the match scene into a list of steps, and reports
 * the state of a running match. LoadMatchData fills one process-wide record; the recipe's first
 * step draws on it to make a context that the builders after it share, and the last step drops
 * that context. The steps must therefore run in order, whether spread over frames or run in one go
 * by BuildMatchScene. ReportMatch needs no context and looks up components in the scene.
 */
#include "app/scenes/MatchScene.h"

#include "app/art/SkinBodies.h"
#include "app/art/SoundBank.h"
#include "app/reports/ArenaCensus.h"
#include "app/reports/BotsRecord.h"
#include "app/reports/FlowReport.h"
#include "app/reports/PlayerReport.h"
#include "app/scenes/BuildMetaScreens.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/PausePanelBuilder.h"
#include "game/match/MatchSession.h"

#include "game/core/BaseUpgrade.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/SaveNoticeBanner.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace app {

namespace {
constexpr int kIconSlices = 4; // a few milliseconds of drawing per frame

// The defaults stand until a load succeeds; after a failed one, loaded stays false and the next
// build tries again.
struct MatchData {
    polytank::ClassCatalogue catalogue;
    polytank::MatchTuning tuning;
    bool loaded = false;
};
// The static keeps its address, so references handed out by MatchCatalogue and CurrentMatchTuning
// stay valid across a reload, though what they show changes.
MatchData& Data() {
    static MatchData data;
    return data;
}
} // namespace

bool LoadMatchData(std::string& error) {
    polytank::ClassCatalogue loaded;
    if (!polytank::LoadClassCatalogue(loaded, error)) return false;
    // Must come before the count below, which reads the skins' parts.
    if (!LoadMatchSkins(error)) return false;
    // Every tank carries all of these, so the tuning's bot count is held to what they add up to.
    std::size_t partsPerTank = 0;
    // Classes with 1 and 3 cannons plus one skin of 5 parts would make 9 parts per tank.
    for (const std::vector<polytank::CannonSpec>& cannons : loaded.cannons)
        partsPerTank += cannons.size();
    for (const polytank::SkinDefinition* skin : MatchSkins().All())
        partsPerTank += skin->look.parts.size();
    polytank::MatchTuning tuning;
    if (!polytank::LoadMatchTuning(tuning, error, partsPerTank)) return false;
    // The catalogue and tuning in use are untouched up to here, so an early return leaves both as
    // they were.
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

// A given tuning is copied into the first step, so the pointer need only live through this call.
// Without one, the step takes the current tuning when it runs.
engine::SceneRecipe MatchSceneRecipe(const polytank::MatchTuning* tuning, bool shapesAlwaysSimulated) {
    // The builders share one context while the scene is built, over several frames when it loads
    // in the background; the first step makes it and the last lets it go.
    struct Building {
        std::optional<MatchContext> context;
        MetaScreens meta; // what the screens around the match made, for the match start
        bool has_value() const { return context.has_value(); }
        MatchContext& operator*() { return *context; }
    };
    // Each step's closure holds a share of this, so it lives as long as any of them. Copies of the
    // recipe share it too, so two builds from one recipe must not overlap.
    auto ctx = std::make_shared<Building>();
    auto builder = [ctx](const char* name, float weight, void (*build)(MatchContext&)) {
        return engine::SceneLoadStep{name, weight, [ctx, build](engine::Scene&) {
                                         // Without a context, before the first step or after the
                                         // last, the builder is skipped.
                                         if (ctx->has_value()) build(**ctx);
                                     }};
    };
    engine::SceneRecipe recipe;
    recipe.steps = {
        {"data files", 1.f,
         [ctx, own = tuning ? std::optional<polytank::MatchTuning>(*tuning) : std::nullopt,
          shapesAlwaysSimulated](engine::Scene& scene) {
             if (!Data().loaded) {
                 // Callers validate at start-up; a scene built without that still gets a message.
                 std::string error;
                 if (!LoadMatchData(error)) engine::Log::Error("MatchScene", error);
             }
             // A recipe can run again, so what the previous build left here is cleared first.
             ctx->meta = MetaScreens{};
             // The values follow the order of MatchContext's first five fields. The catalogue is
             // held by reference but the tuning by value, so later changes to the current tuning
             // do not reach this context.
             ctx->context.emplace(MatchContext{scene, Data().catalogue, scene.seed(),
                                               own ? *own : Data().tuning, shapesAlwaysSimulated});
             ctx->context->meta = &ctx->meta;
         }},
        {"sounds", 1.f, [](engine::Scene&) { SoundBank::Load(); }},
        builder("services", 1.f, BuildServices),
    };
    // Each class icon takes a few milliseconds to draw: a slice of them per frame.
    for (int k = 0; k < kIconSlices; ++k)
        recipe.steps.push_back({"icons " + std::to_string(k + 1), 1.f, [ctx, k](engine::Scene&) {
                                    // k runs from 0 to 3 while the step names run from 1 to 4; k =
                                    // 3 is the last slice, which also brings the buffs' icons.
                                    if (ctx->has_value()) BuildIcons(**ctx, k, kIconSlices);
                                }});
    const engine::SceneLoadStep rest[] = {
        builder("tank template", 1.f, BuildTankTemplate),
        builder("player", 1.f, BuildPlayer),
        builder("presentation", 1.f, BuildPresentation),
        builder("bullet pool", 1.f, BuildBulletPool),
        builder("arena", 1.f, BuildArena),
        builder("hud", 1.f, BuildHud),
        builder("notices", 1.f, BuildNotices),
        builder("bots", 1.f, BuildBots),
        builder("scoreboard", 1.f, BuildScoreboard),
        builder("meta screens", 1.f, BuildMetaScreens),
        builder("menus", 1.f, BuildMenus),
        builder("match start", 1.f, BuildMatchStart),
        {"pause panel", 1.f,
         [ctx](engine::Scene& scene) {
             BuildPausePanel(scene);
             // The context refers to this scene, so it must not outlast the build.
             ctx->context.reset();
         }},
    };
    // Appended after the loop so that the icons fall between the services and the tank template.
    recipe.steps.insert(recipe.steps.end(), std::begin(rest), std::end(rest));
    recipe.awakeWeight = 1.f;
    return recipe;
}

void BuildMatchScene(engine::Scene& scene) {
    // The loop keeps the whole temporary recipe alive, not just its steps.
    for (const engine::SceneLoadStep& step : MatchSceneRecipe().steps)
        step.run(scene);
}

void BuildMatchSceneWith(engine::Scene& scene, const polytank::MatchTuning& tuning,
                         bool shapesAlwaysSimulated) {
    for (const engine::SceneLoadStep& step : MatchSceneRecipe(&tuning, shapesAlwaysSimulated).steps)
        step.run(scene);
}

void ReportMatch(engine::Scene& scene, nlohmann::json& report) {
    report["screen"] = "match";
    ReportBots(scene, report);
    ReportFlow(scene, report);
    if (const auto* notice = scene.FindObjectOfType<polytank::SaveNoticeBanner>(true);
        notice && !notice->shown().empty())
        report["save_notice"] = notice->shown();
    const polytank::MatchSession* session = scene.FindObjectOfType<polytank::MatchSession>(true);
    const polytank::AllReferencesManager* hub = session ? session->playerHub : nullptr;
    const polytank::UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
    // Without a player's tank the report keeps only the fields written so far.
    if (!um) return;
    nlohmann::json player = nlohmann::json::object();
    player["level"] = um->level;
    // The live level counts too, in case it is above the session's record.
    player["max_level"] = std::max(session->highestLevel, um->level);
    // Kept to one decimal: 12.34 becomes 123.4, rounds to 123 and is reported as 12.3.
    player["exp"] = std::round(static_cast<double>(um->exp) * 10.0) / 10.0;
    // Rounded down, so 99.9 gives 99 here while "exp" shows 99.9.
    player["best_score"] = std::floor(static_cast<double>(std::max(session->bestScore, um->exp)));
    if (um->currentBaseUpgrade) {
        player["class"] = um->currentBaseUpgrade->name;
        player["stage"] = um->currentStage;
    }
    if (session->highestClass) {
        player["max_class"] = session->highestClass->name;
        player["max_stage"] = session->highestStage;
    }
    report["player"] = std::move(player);
    ReportArena(scene, report);
    ReportPlayer(scene, report);
}

} // namespace app
