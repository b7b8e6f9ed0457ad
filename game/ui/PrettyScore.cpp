#include "game/ui/PrettyScore.h"

#include <cmath>
#include <cstdio>

namespace polytank {

std::string PrettyScore::BeautifyScore(float score) {
    std::string out;
    BeautifyScore(score, out);
    return out;
}

void PrettyScore::BeautifyScore(float score, std::string& out) {
    char buffer[48];
    int n = 0;
    if (!std::isfinite(score)) score = 0.f;
    if (score < 1000.f) {
        n = std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(score)));
    } else {
        // Work in whole tenths: a score of whole points divided by 100 (or 100,000) lands exactly
        // on the .5 cases, which then round away from zero as the display expects (1250 -> 1.3k).
        bool millions = score >= 1000000.f;
        double tenths = std::round(static_cast<double>(score) / (millions ? 100000.0 : 100.0));
        tenths = std::fmin(tenths, 9.0e17); // stays inside a 64-bit integer
        long long whole = static_cast<long long>(tenths) / 10;
        long long decimal = static_cast<long long>(tenths) % 10;
        n = std::snprintf(buffer, sizeof buffer, "%lld.%lld%c", whole, decimal, millions ? 'm' : 'k');
    }
    // "-0" would read oddly under a score bar.
    if (n == 2 && buffer[0] == '-' && buffer[1] == '0') {
        buffer[0] = '0';
        n = 1;
    }
    out.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0u);
}

} // namespace polytank
