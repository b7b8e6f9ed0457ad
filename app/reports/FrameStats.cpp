/*
 * Turns the recorded frame times, kept in seconds, into a total in seconds and a mean and
 * quantiles in milliseconds, with 0 for an empty record.
 */
#include "app/reports/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

double FrameStats::totalSeconds() const {
    return std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
}

double FrameStats::meanMs() const {
    return seconds_.empty() ? 0.0 : totalSeconds() / seconds_.size() * 1000.0;
}

double FrameStats::QuantileMs(double q) const {
    if (seconds_.empty()) return 0.0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: q = 0.5 over 5 frames gives ceil(2.5) = 3, so index 2. The clamp lifts
    // the rank 0 of q = 0 to 1.
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1] * 1000.0;
}

} // namespace app
