/*
 * Ranks the bots by experience, slots the player in among them and writes the result into the
 * scoreboard texts. GameController::RefreshScores_AI is the driving coroutine: it owns the ranking
 * vector and the scratch string and hands them to RefreshScoreboard on each pass, which formats
 * rows through FormatScoreRow. The player is never in the sorted list but is merged in while the
 * rows are written.
 */
#include "game/match/Scoreboard.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/BotRefresh.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/PrettyScore.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace polytank {

namespace {
float ExpOf(const AllReferencesManager* hub) {
    return hub && hub->upgradeManager ? hub->upgradeManager->exp : 0.f;
}
} // namespace

void FormatScoreRow(std::string_view name, float exp, std::string& out, std::string& scratch) {
    PrettyScore::BeautifyScore(exp, scratch);
    out.assign(name);
    out.append(" [");
    out.append(scratch);
    out.push_back(']');
}

void RefreshScoreboard(GameController& gc, std::vector<BotScore>& order, std::string& scratch) {
    order.clear();
    if (gc.aiEnemies_Manager) {
        const std::vector<AIMovement*>& bots = gc.aiEnemies_Manager->enemiesInOrder;
        order.reserve(bots.size());
        for (std::size_t i = 0; i < bots.size(); ++i)
            order.push_back({ExpOf(bots[i]->referencesManager), static_cast<int>(i), bots[i]});
    }
    // std::sort does not keep equal elements in order, so the table index settles ties; without it
    // tied bots could swap rows between refreshes.
    std::sort(order.begin(), order.end(), [](const BotScore& a, const BotScore& b) {
        return a.exp != b.exp ? a.exp > b.exp : a.index < b.index;
    });

    const AllReferencesManager* playerHub = gc.playerReferencesManager;
    const float s = ExpOf(playerHub);
    static const std::string noName;
    const std::string& playerName =
        playerHub && playerHub->playerMovement ? playerHub->playerMovement->displayName : noName;

    int row = 0;
    int playerRow = -1;
    auto write = [&](std::string_view name, float exp, bool isPlayer) {
        if (row < static_cast<int>(gc.playersTexts.size()))
            if (engine::Text* t = gc.playersTexts[static_cast<std::size_t>(row)]) {
                FormatScoreRow(name, exp, t->text, scratch);
                t->color = isPlayer ? gc.scoreboardPlayerRowColor : gc.scoreboardRowColor;
            }
        // The row counts even when its text is missing, so playerRow is a rank and not a number of
        // texts written.
        if (isPlayer) playerRow = row;
        ++row;
    };
    for (const BotScore& entry : order) {
        if (row >= kScoreboardRows) break;
        // The >= puts the player ahead of ties: bots at 50, 30, 30 and a player at 30 give 50,
        // player, 30, 30, with playerRow 1.
        if (playerRow < 0 && s >= entry.exp) {
            write(playerName, s, true);
            if (row >= kScoreboardRows) break;
        }
        write(entry.bot->displayName, entry.exp, false);
    }
    // The player is still unplaced when every bot listed has more experience; a row is left only
    // if there are fewer than ten bots.
    if (playerRow < 0 && row < kScoreboardRows) write(playerName, s, true);
    for (; row < kScoreboardRows; ++row)
        if (row < static_cast<int>(gc.playersTexts.size()))
            if (engine::Text* t = gc.playersTexts[static_cast<std::size_t>(row)]) t->text.clear();
    gc.scoreboardPlayerRow = playerRow;
}

engine::Routine GameController::RefreshScores_AI() {
    std::vector<BotScore> order; // lives as long as the routine
    std::string scratch;
    // Sized once for any arena we build and the longest row, so the refresh never allocates.
    order.reserve(kReservedBots);
    scratch.reserve(16);
    for (engine::Text* t : playersTexts)
        if (t) t->text.reserve(48);
    for (;;) {
        // Waiting comes first, so the board is first written one wait_1 after the routine starts.
        co_await engine::WaitSeconds{wait_1};
        RefreshScoreboard(*this, order, scratch);
    }
}

} // namespace polytank
