#pragma once
// Seeded random numbers. Each scene owns one generator, so a match is reproducible from its
// seed; game code draws through the Random facade, which uses the current scene's generator.

#include <cstdint>
#include <memory>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed);
    ~RandomGenerator();
    RandomGenerator(const RandomGenerator&) = delete;
    RandomGenerator& operator=(const RandomGenerator&) = delete;

    void InitState(std::uint64_t seed);
    /// Uniform in [0, 1], both ends included.
    float value();
    /// Uniform in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    std::uint32_t NextUInt();

private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace Random {
float value();
float Range(float min, float max);
int Range(int min, int max);
void InitState(std::uint64_t seed);
} // namespace Random

} // namespace engine
