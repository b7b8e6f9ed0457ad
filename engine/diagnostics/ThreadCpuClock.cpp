/*
 * Converts the calling thread's CPU clock to fractional seconds, giving 0 when the clock is
 * undefined or its read fails.
 */
#include "engine/diagnostics/ThreadCpuClock.h"

#include <ctime>

namespace engine::ThreadCpuClock {

double Seconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#else
    return 0.0;
#endif
}

} // namespace engine::ThreadCpuClock
