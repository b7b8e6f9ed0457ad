#include "game/multiplayer/MPGameOver_Gui.h"

#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace polytank {

void MPGameOver_Gui::SetRewardNumber(float score) {
    // In double, so a round score keeps its whole thousands (25,000 gives 25, not 24).
    const double thousands = std::isfinite(score) ? std::trunc(static_cast<double>(score) * 0.001) : 0.0;
    finalReward = static_cast<int>(std::clamp(thousands, 10.0, 40.0));
    if (consumablesNumber_Txt) consumablesNumber_Txt->text = "+" + std::to_string(finalReward);
}

} // namespace polytank
