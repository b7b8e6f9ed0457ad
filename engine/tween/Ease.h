#pragma once
// Easing curves for tweens, evaluated through tweeny's easing functions.

#include <string_view>

namespace engine {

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
    Smoothstep,
};

/// Eased progress for linear progress t in [0, 1].
float Evaluate(Ease ease, float t);
bool ParseEase(std::string_view name, Ease& out);

} // namespace engine
