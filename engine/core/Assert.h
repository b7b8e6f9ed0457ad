#pragma once
// Checks for programmer errors, in two tiers. Bad data met at run time is not one of them: the
// caller logs it and answers with a safe value instead (see Log.h).
//
//   POLY_ASSERT(cond, msg)    cheap checks, evaluated in every build.
//   POLY_VALIDATE(cond, msg)  costly consistency checks (walking a pool, a hub's wiring, a sorted
//                             pair list), evaluated only where validation is on: the sanitizer
//                             build, or any build configured with -DPOLYTANK_VALIDATION=ON.
//                             Elsewhere the condition is still compiled, so it cannot rot, but
//                             never runs.
//
// A check that needs a loop goes under the same switch:
//   if constexpr (engine::Assert::Validation) { for (...) POLY_ASSERT(..., "..."); }
//
// A failed check reports file, line, condition and message, then stops the program. Tests that
// want to see a check fail install a handler that throws (ScopedHandler); a handler that returns
// still ends the program, so no caller ever runs on past a failed check. A build may also define
// POLY_ASSERT itself, for every target alike, before this header is read.

#ifndef POLYTANK_VALIDATION
#define POLYTANK_VALIDATION 0
#endif

namespace engine::Assert {

/// True where the costly POLY_VALIDATE checks run.
inline constexpr bool Validation = POLYTANK_VALIDATION != 0;

/// What a failed check knows about itself; the strings are static (file name, source text).
struct Failure {
    const char* file;
    int line;
    const char* condition;
    const char* message;
};

using Handler = void (*)(const Failure&);

/// Installs the function called on a failed check and returns the one it replaces; nullptr
/// restores the default, which prints "file:line: assertion failed: condition (message)".
Handler SetHandler(Handler handler);

/// Called by the macros: runs the handler, then aborts if the handler returned.
[[noreturn]] void Fail(const char* file, int line, const char* condition, const char* message);

/// Installs a handler for one scope and puts the previous one back at its end.
class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler) : previous_(SetHandler(handler)) {}
    ~ScopedHandler() { SetHandler(previous_); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler previous_;
};

} // namespace engine::Assert

#ifndef POLY_ASSERT
#define POLY_ASSERT(cond, msg)                                                                               \
    do {                                                                                                     \
        if (!(cond)) ::engine::Assert::Fail(__FILE__, __LINE__, #cond, msg);                                 \
    } while (0)
#endif

#define POLY_VALIDATE(cond, msg)                                                                             \
    do {                                                                                                     \
        if constexpr (::engine::Assert::Validation) POLY_ASSERT(cond, msg);                                  \
    } while (0)
