// The match tuning's reader on any bytes (see DataFileFuzzer.h): what it accepts is a match the
// builders can make, every count and size within its range.
#include "fuzz/DataFileFuzzer.h"

#include "game/core/MatchTuning.h"

#include <cmath>

// Runs ParseMatchTuning on the input and holds an accepted tuning to fixed ranges, while a refusal
// returns false and leaves CheckDataFile to judge the message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckDataFile("tuning.json", data, size, [](std::string_view text, std::string& error) {
        polytank::MatchTuning t;
        if (!polytank::ParseMatchTuning("tuning.json", text, t, error)) return false;
        // NaN and infinity fail these comparisons too, so a field bounded on both sides needs no
        // isfinite.
        FUZZ_CHECK(t.arena.floorSize >= 10.f && t.arena.floorSize <= 1000.f, "arena size");
        FUZZ_CHECK(t.shapes.startShapes >= 0 && t.shapes.startShapes <= 5000, "shape count");
        // The sum is compared without tolerance: 0.5 + 0.25 + 0.25 passes, and a mix whose float
        // sum lands just beside 1 must be refused by the parser.
        FUZZ_CHECK(t.shapes.possibilityCube + t.shapes.possibilityPyramid + t.shapes.possibilityIcoSphere ==
                       1.f,
                   "the shape mix adds up");
        FUZZ_CHECK(t.diamonds.startDiamond >= 0 && t.diamonds.startDiamond <= 1000, "gem count");
        FUZZ_CHECK(t.bullets.startNumber >= 0 && t.bullets.startNumber <= 10000, "bullet pool");
        FUZZ_CHECK(t.drones.triangles >= 0 && t.drones.triangles <= 64 && t.drones.squares >= 0 &&
                       t.drones.squares <= 64,
                   "drone counts");
        FUZZ_CHECK(t.bots.enemyNumber >= 0 && t.bots.enemyNumber <= 500, "bot count");
        // These two have no upper bound, and infinity would pass the test against zero alone.
        FUZZ_CHECK(std::isfinite(t.bots.huntDistance) && t.bots.huntDistance > 0.f &&
                       std::isfinite(t.bots.rotateSpeed) && t.bots.rotateSpeed > 0.f,
                   "bot tuning");
        return true;
    });
}
