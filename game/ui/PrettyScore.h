#pragma once
// Short score texts: 999, 1.0k, 15.4k, 2.5m.

#include <string>

namespace polytank {

struct PrettyScore {
    /// Below 1000 a whole number; then thousands or millions with one decimal and "k" or "m".
    static std::string BeautifyScore(float score);
    /// As BeautifyScore, written into `out` (reusing its capacity).
    static void BeautifyScore(float score, std::string& out);
};

} // namespace polytank
