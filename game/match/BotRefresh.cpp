/*
 * Sorts the bots by distance to the player and hands out the right to play from the nearest
 * outwards. RefreshAI repeats this after each wait, reusing one buffer.
 */
#include "game/match/BotRefresh.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/GameController.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace polytank {

void RefreshPlayFlags(GameController& gc, std::vector<BotDistance>& order) {
    if (gc.player) gc.targetPos = gc.player->position();
    if (!gc.aiEnemies_Manager) return;
    const std::vector<AIMovement*>& bots = gc.aiEnemies_Manager->enemiesInOrder;
    order.clear();
    order.reserve(bots.size());
    for (std::size_t i = 0; i < bots.size(); ++i)
        order.push_back({engine::Vec::Distance(bots[i]->transform().position(), gc.targetPos),
                         static_cast<int>(i), bots[i]});
    // An index tie-break gives a stable order without the buffer std::stable_sort allocates.
    std::sort(order.begin(), order.end(), [](const BotDistance& a, const BotDistance& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    int playing = 0;
    for (const BotDistance& entry : order) {
        const float d = entry.distance;
        // With the default limits (30, 50, 0 and 5), bots at 10, 20, 35, 40, 45, 48 and 60 give
        // five players: two by distance, three by the count. The one at 48 finds the count full
        // and 60 is too far. Near bots are never refused, even beyond `maxAI`.
        const bool plays =
            d <= gc.minDistance || (d <= gc.maxDistance && playing < gc.maxAI) || playing < gc.minAI;
        entry.bot->canPlay = plays;
        if (plays) ++playing;
    }
}

engine::Routine GameController::RefreshAI() {
    std::vector<BotDistance> order; // lives as long as the routine
    order.reserve(kReservedBots);   // sized once so the refresh never allocates in play
    for (;;) {
        co_await engine::WaitSeconds{wait_1};
        RefreshPlayFlags(*this, order);
    }
}

} // namespace polytank
