#include "game/ui/PrettyScore.h"

namespace polytank {

std::string PrettyScore::BeautifyScore(float score) {
    std::string out;
    BeautifyScore(score, out);
    return out;
}

void PrettyScore::BeautifyScore(float score, std::string& out) {
    // Filled in with the HUD feature.
    out = std::to_string(static_cast<long long>(score));
}

} // namespace polytank
