#pragma once
// The live top-ten board: every tank ranked by experience, the player placed above any bot
// with the same experience, written into the ten scoreboard rows once a second.

#include <string>
#include <string_view>
#include <vector>

namespace polytank {

class AIMovement;
class GameController;

/// Number of rows on the board.
inline constexpr int kScoreboardRows = 10;

/// A bot with its experience, for ranking.
struct BotScore {
    float exp = 0;
    int index = 0; // position in the bot table, so equal scores keep the table's order
    AIMovement* bot = nullptr;
};

/// A row's text: `name` " [" short score "]". `out` and `scratch` keep their capacity.
void FormatScoreRow(std::string_view name, float exp, std::string& out, std::string& scratch);

/// One refresh of the board: writes the ten rows of `gc.playersTexts` (rows past the ranked
/// tanks are emptied), colours the player's row and records it in `gc.scoreboardPlayerRow`
/// (-1 when the player is off the board). `order` and `scratch` are kept between calls.
void RefreshScoreboard(GameController& gc, std::vector<BotScore>& order, std::string& scratch);

} // namespace polytank
