#pragma once
// The once-a-second choice of which bots are fully simulated while off screen: every bot near
// the player, and a few more a little farther away; the rest only progress in the background.

#include <cstddef>
#include <vector>

namespace polytank {

class AIMovement;
class GameController;

/// Room the once-a-second refreshes keep for bots: more than any arena we build holds.
inline constexpr std::size_t kReservedBots = 128;

/// A bot with its distance to the player's last known position, for ordering.
struct BotDistance {
    float distance = 0;
    int index = 0; // position in the bot table, so equal distances keep the table's order
    AIMovement* bot = nullptr;
};

/// One refresh: updates `gc.targetPos` from the player, then sets `canPlay` on every bot of the
/// table. `order` is scratch storage kept between calls so a refresh allocates nothing.
void RefreshPlayFlags(GameController& gc, std::vector<BotDistance>& order);

} // namespace polytank
