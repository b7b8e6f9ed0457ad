/*
 * Draws numbers from a PCG generator kept behind a pointer, so users of the class need not include
 * its header. Floats and integers come from the same stream, so the order of calls decides later
 * results; the free functions forward to the current scene's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

#include <pcg_random.hpp>

namespace engine {

struct RandomGenerator::State {
    pcg32 rng;
};

RandomGenerator::RandomGenerator(std::uint64_t seed) : state_(std::make_unique<State>()) {
    InitState(seed);
}
RandomGenerator::~RandomGenerator() = default;

void RandomGenerator::InitState(std::uint64_t seed) {
    state_->rng.seed(seed);
}

std::uint32_t RandomGenerator::NextUInt() {
    return state_->rng();
}

float RandomGenerator::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) * (1.f / 16777215.f);
}

float RandomGenerator::Range(float min, float max) {
    float r = min + value() * (max - min);
    // Rounding may step a hair outside the interval; keep the promise of [min, max].
    if (min <= max) return r < min ? min : (r > max ? max : r);
    // Reversed bounds work too: with min 5 and max 2 the result stays within [2, 5].
    return r > min ? min : (r < max ? max : r);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range draws nothing, so the stream does not advance.
    if (max <= min) return min;
    // Widened first, because max - min can overflow int: the full range spans 4294967295.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(state_->rng(span)));
}

namespace Random {
static RandomGenerator& Current() {
    Scene* s = Scene::Current();
    POLY_ASSERT(s, "Random used with no current scene");
    return s->random();
}
float value() {
    return Current().value();
}
float Range(float min, float max) {
    return Current().Range(min, max);
}
int Range(int min, int max) {
    return Current().Range(min, max);
}
void InitState(std::uint64_t seed) {
    Current().InitState(seed);
}
} // namespace Random

} // namespace engine
