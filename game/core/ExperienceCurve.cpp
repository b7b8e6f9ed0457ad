/*
 * Turns the table of level segments into experience figures: one method finds the segment a level
 * falls in and scales that segment's slope, and the total is a plain sum of those results, so its
 * cost grows with the level.
 */
#include "game/core/ExperienceCurve.h"

#include <cstddef>

namespace polytank {

float ExperienceCurve::ExpPerLevel(int level) const {
    if (customLevels.empty()) return 0.f;
    std::size_t row = customLevels.size();
    for (std::size_t i = 0; i < customLevels.size(); ++i)
        if (customLevels[i].level >= level) {
            row = i;
            break;
        }
    int previousLevel = 0;
    float previousExp = 0.f;
    // Levels above the table follow the first segment's slope.
    if (row == 0 || row == customLevels.size()) {
        row = 0;
    } else {
        previousLevel = customLevels[row - 1].level;
        previousExp = customLevels[row - 1].exp;
    }
    // For level 10 the row is {19, 1500} after {9, 250}: n is 10, the segment 1250 and steps 55,
    // giving about 22.7. Rows must rise in level, or n could be 0 and the division meaningless.
    const int n = customLevels[row].level - previousLevel;
    const float segment = customLevels[row].exp - previousExp;
    const float steps = static_cast<float>(n) * 0.5f * static_cast<float>(n + 1);
    return segment / steps * static_cast<float>(level - previousLevel);
}

float ExperienceCurve::GetTotalExpForLevel(int level) const {
    float total = 0.f;
    for (int l = 0; l < level; ++l)
        total += ExpPerLevel(l);
    return total;
}

float ExperienceCurve::GetMagicNumber(int level, float exp) {
    return exp / (static_cast<float>(level) * 0.5f * static_cast<float>(level + 1));
}

} // namespace polytank
