#pragma once
// Per-frame cost of a run: mean, median and 99th percentile, from a buffer reserved up front so
// that measuring allocates nothing during the run.

#include <cstddef>
#include <vector>

namespace app {

class FrameStats {
public:
    explicit FrameStats(std::size_t expectedFrames) { seconds_.reserve(expectedFrames); }
    void Add(double seconds) { seconds_.push_back(seconds); }
    std::size_t count() const { return seconds_.size(); }
    double totalSeconds() const;
    double meanMs() const;
    /// The q-quantile (0..1) in milliseconds, nearest rank.
    double QuantileMs(double q) const;

private:
    std::vector<double> seconds_;
};

} // namespace app
