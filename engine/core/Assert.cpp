/*
 * Holds the process-wide handler for failed checks: Fail passes it a Failure, then aborts unless
 * the handler left by throwing.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::Assert {

namespace {

void PrintFailure(const Failure& failure) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", failure.file, failure.line, failure.condition,
                 failure.message);
    // abort() need not flush open streams, so the report is pushed out here.
    std::fflush(stderr);
}

Handler current = PrintFailure;

} // namespace

Handler SetHandler(Handler handler) {
    Handler previous = current;
    current = handler ? handler : PrintFailure;
    return previous;
}

void Fail(const char* file, int line, const char* condition, const char* message) {
    current(Failure{file, line, condition, message});
    std::abort();
}

} // namespace engine::Assert
