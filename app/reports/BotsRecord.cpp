/*
 * Tracks the bots frame by frame and turns the result into report entries. LateUpdate folds the
 * bots active in a frame into the record's extremes; ReportBots then combines those extremes with
 * a fresh count over the same spawner list and copies the board's rows. Without a spawner both do
 * nothing, so the report gets no bot entries at all.
 */
#include "app/reports/BotsRecord.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace app {

namespace {
// A bot without a hub or an upgrade manager counts as level 0, which cannot raise a maximum that
// starts at 0.
int LevelOf(const polytank::AIMovement& bot) {
    const polytank::AllReferencesManager* hub = bot.referencesManager;
    return hub && hub->upgradeManager ? hub->upgradeManager->level : 0;
}
} // namespace

void BotsRecord::LateUpdate() {
    if (!spawner) return;
    int alive = 0;
    for (const polytank::AIMovement* bot : spawner->enemiesInOrder) {
        if (!bot->gameObject().activeInHierarchy()) continue;
        ++alive;
        highestLevel = std::max(highestLevel, LevelOf(*bot));
    }
    // The -1 has to be replaced, not compared: min(-1, alive) would stay at -1 for good. Counts of
    // 9, 7 and 8 in turn leave fewest at 7 and most at 9.
    fewestAlive = fewestAlive < 0 ? alive : std::min(fewestAlive, alive);
    mostAlive = std::max(mostAlive, alive);
}

void ReportBots(engine::Scene& scene, nlohmann::json& report) {
    const BotsRecord* record = scene.FindObjectOfType<BotsRecord>(true);
    const polytank::AIEnemies_Manager* spawner = record ? record->spawner : nullptr;
    if (!spawner) return;
    int alive = 0, playing = 0;
    for (const polytank::AIMovement* bot : spawner->enemiesInOrder) {
        if (bot->gameObject().activeInHierarchy()) ++alive;
        if (bot->canPlay) ++playing;
    }
    report["bots"] = {{"alive", alive},
                      {"playing", playing},
                      {"deaths", spawner->deaths},
                      {"max_level", std::max(record->highestLevel, 1)}};
    // Other reports write into "counts" too, so an existing object is kept and only a missing or
    // non-object value is replaced; indexing an array or a number by key would throw.
    if (!report.contains("counts") || !report["counts"].is_object())
        report["counts"] = nlohmann::json::object();
    report["counts"]["bots"] = alive;
    if (!report.contains("counts_range") || !report["counts_range"].is_object())
        report["counts_range"] = nlohmann::json::object();
    // If no frame was recorded, the -1 marker is written as 0.
    report["counts_range"]["bots"] = {std::max(record->fewestAlive, 0), record->mostAlive};

    nlohmann::json board = nlohmann::json::array();
    // A null row still adds an empty string, so a position in the board matches the row's index.
    if (const polytank::GameController* gc = spawner->gameController)
        for (const engine::Text* row : gc->playersTexts)
            board.push_back(row ? row->text : std::string());
    report["board"] = std::move(board);
}

} // namespace app
