/*
 * Answers time queries from the current scene's clock, looked up on each call, so a scene must be
 * current; only the wall-clock reading works without one.
 */
#include "engine/core/Time.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

#include <chrono>

namespace engine::Time {

namespace {
const Clock& Current() {
    Scene* s = Scene::Current();
    POLY_ASSERT(s, "Time used with no current scene");
    return s->clock();
}
const auto processStart = std::chrono::steady_clock::now();
} // namespace

float time() {
    const Clock& c = Current();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

float fixedDeltaTime() {
    return Current().fixedDeltaTime;
}

// Stays at the frame's time even inside fixed steps, where time() switches to the step's.
float unscaledTime() {
    return static_cast<float>(Current().time);
}

std::uint64_t frameCount() {
    return Current().frameCount;
}

double realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

} // namespace engine::Time
