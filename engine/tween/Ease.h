#pragma once
// Easing curves for tweens, evaluated through tweeny's easing functions.

#include <string_view>

namespace engine {

/// Easing curves; In accelerates from the start, Out decelerates into the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
    Smoothstep, // t * t * (3 - 2t)
};

/// Eased progress for linear progress t; t is clamped to [0, 1] first, so the result is 0 at
/// t <= 0 and 1 at t >= 1 (back and elastic curves overshoot only in between).
float Evaluate(Ease ease, float t);
/// Reads an ease by its enumerator name ("OutCirc"; letter case ignored). Returns false and
/// leaves `out` alone for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
/// The enumerator name of `ease`, as ParseEase reads it.
std::string_view EaseName(Ease ease);

} // namespace engine
