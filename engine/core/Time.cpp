#include "engine/core/Time.h"

#include <chrono>

namespace engine::Time {

namespace {
const auto processStart = std::chrono::steady_clock::now();
} // namespace

double realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

} // namespace engine::Time
