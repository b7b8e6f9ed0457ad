/*
 * Holds one process-wide copy of the run's Options, with defaults until it is set.
 */
#include "app/Options.h"

namespace app {

namespace {
Options& Current() {
    static Options current;
    return current;
}
} // namespace

const Options& CurrentOptions() {
    return Current();
}

void SetCurrentOptions(const Options& options) {
    Current() = options;
}

} // namespace app
