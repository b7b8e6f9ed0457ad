// The live top-ten board: ten labels the match rules rewrite once a second
// (GameController::playersTexts).
#include "app/match/MatchBuilders.h"

namespace app {

void BuildScoreboard(MatchContext&) {}

} // namespace app
