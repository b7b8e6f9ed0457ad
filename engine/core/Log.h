#pragma once
// Diagnostic lines for developers. Everything goes to standard error with a category, so
// headless runs and CI logs stay readable; nothing here is shown to players.

#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error, Off }; // Off only as a minimum: nothing is written

/// Writes one line "[category] message" at the given level.
void Write(Level level, std::string_view category, std::string_view message);

inline void Info(std::string_view category, std::string_view message) {
    Write(Level::Info, category, message);
}
inline void Warning(std::string_view category, std::string_view message) {
    Write(Level::Warning, category, message);
}
inline void Error(std::string_view category, std::string_view message) {
    Write(Level::Error, category, message);
}

/// Lines below this level are dropped (default Info). Tests raise it to keep output quiet.
void SetMinimumLevel(Level level);

/// Counts every line written at each level since start; tests use it to check that a fault
/// was reported.
int Count(Level level);

} // namespace engine::Log
