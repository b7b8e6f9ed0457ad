#pragma once
// The scene clock. Game time only advances with frames; tests drive frames with a chosen dt.

#include "engine/core/Assert.h"

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;                    // seconds since the scene started, at the current frame
    float deltaTime = 0;                // seconds since the previous frame
    double fixedTime = 0;               // time of the last fixed step
    float fixedDeltaTime = 0.02f;       // seconds per physics step
    float maximumDeltaTime = 1.f / 3.f; // frames longer than this are cut (no spiral of steps)
    bool inFixedStep = false;           // inside FixedUpdate or trigger callbacks
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0;
};

namespace detail {
/// The current scene's clock (Scene::MakeCurrent sets it), read inline by the hot getters.
inline const Clock* currentClock = nullptr;
} // namespace detail

/// Reads the clock of the current scene. Inside fixed steps time() and deltaTime() report the
/// fixed step's time and length, as physics code expects.
namespace Time {
float time();
/// Inline: every mover asks for it every frame.
inline float deltaTime() {
    const Clock* c = detail::currentClock;
    POLY_ASSERT(c, "Time used with no current scene");
    return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}
float fixedDeltaTime();
float unscaledTime();
std::uint64_t frameCount();
/// Wall-clock seconds since the process started (never used by game rules).
double realtimeSinceStartup();
} // namespace Time

} // namespace engine
