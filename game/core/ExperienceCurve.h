#pragma once
// The experience curve: a table of segments, each closing at a level with the total experience
// of all levels up to it, the experience per level growing linearly within a segment. All
// arithmetic is 32-bit float in fixed orders, so every tank and every run levels alike.

#include <vector>

namespace polytank {

class ExperienceCurve {
public:
    /// One row of the table: the last level of a segment and the total experience of all
    /// levels up to its end.
    struct CustomLevel {
        int level = 0;
        float exp = 0;
    };

    /// The table, in level order; levels above the last row follow the first segment's slope.
    std::vector<CustomLevel> customLevels{{9, 250.f},    {19, 1500.f},  {29, 5000.f}, {39, 10000.f},
                                          {49, 20000.f}, {59, 35000.f}, {69, 60000.f}};

    /// Experience needed to go from `level` to `level` + 1 (0 for level 0 and for an empty
    /// table).
    float ExpPerLevel(int level) const;
    /// Total experience a tank holds on reaching `level`: ExpPerLevel(0 .. level - 1) added in
    /// that order; 0 for `level` <= 0.
    float GetTotalExpForLevel(int level) const;
    /// Per-level increment of a segment spanning `level` levels worth `exp` in total.
    static float GetMagicNumber(int level, float exp);
};

} // namespace polytank
