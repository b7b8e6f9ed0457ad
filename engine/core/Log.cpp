/*
 * Checks each line against one shared minimum level and sends those that pass to standard error,
 * with a tally per level on the side.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace engine::Log {

namespace {
Level minimumLevel = Level::Info;
std::array<int, 4> counts{};
} // namespace

void Write(Level level, std::string_view category, std::string_view message) {
    // Counted before the filter, so a line that is dropped still shows in Count.
    ++counts[static_cast<int>(level)];
    if (level < minimumLevel) return;
    static constexpr const char* prefixes[] = {"", "warning: ", "error: ", ""};
    std::fprintf(stderr, "[%.*s] %s%.*s\n", static_cast<int>(category.size()), category.data(),
                 prefixes[static_cast<int>(level)], static_cast<int>(message.size()), message.data());
}

void SetMinimumLevel(Level level) {
    minimumLevel = level;
}

int Count(Level level) {
    return counts[static_cast<int>(level)];
}

} // namespace engine::Log
