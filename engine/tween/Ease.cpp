/*
 * Turns a progress fraction into an eased fraction along a chosen curve, and converts curves to
 * and from their text names. The curve shapes come from tweeny, apart from Smoothstep, which is
 * computed here. Both name lookups scan one shared table, so a curve missing from it can still be
 * evaluated but not parsed. Nothing here keeps mutable state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

// tweeny's headers use fixed-width integer types without including their header.
#include <cstdint>

#include <tweeny/easing.h>

#include <array>
#include <cctype>

namespace engine {

namespace {

using E = tweeny::easing;

struct NamedEase {
    std::string_view name;
    Ease ease;
};

// The size must match the number of rows: a larger one would add rows with empty names, and
// ParseEase would then accept an empty string.
constexpr std::array<NamedEase, 19> kNames{{
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"OutElastic", Ease::OutElastic}, {"OutBounce", Ease::OutBounce},
    {"Smoothstep", Ease::Smoothstep},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
    // char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// NaN fails the `t > 0` test as well, so it gives 0 instead of spreading into the caller's values.
float Evaluate(Ease ease, float t) {
    // Out-of-range progress (a delay overshoot, a caller's rounding) must not extrapolate the
    // curve: back and elastic curves would fly far off for t outside [0, 1].
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    // Each tweeny curve runs from 0 to 1, so the result is a fraction to scale by; back and
    // elastic curves still leave that range midway.
    switch (ease) {
    case Ease::Linear:
        return E::linear.run(t, 0.f, 1.f);
    case Ease::InQuad:
        return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad:
        return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic:
        return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic:
        return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InSine:
        return E::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine:
        return E::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::InCirc:
        return E::circularIn.run(t, 0.f, 1.f);
    case Ease::OutCirc:
        return E::circularOut.run(t, 0.f, 1.f);
    case Ease::InOutCirc:
        return E::circularInOut.run(t, 0.f, 1.f);
    case Ease::InBack:
        return E::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack:
        return E::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack:
        return E::backInOut.run(t, 0.f, 1.f);
    case Ease::OutElastic:
        return E::elasticOut.run(t, 0.f, 1.f);
    case Ease::OutBounce:
        return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::Smoothstep:
        // For t = 0.25 this gives 0.0625 * 2.5 = 0.15625, behind linear; at 0.5 it gives exactly
        // 0.5.
        return t * t * (3.f - 2.f * t);
    }
    // Reached only by a value that matches no case, which then moves linearly.
    return t;
}

// On an unknown name `out` keeps its old value, so a caller can preset a default.
bool ParseEase(std::string_view name, Ease& out) {
    for (const NamedEase& n : kNames)
        if (SameIgnoringCase(n.name, name)) {
            out = n.ease;
            return true;
        }
    return false;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const NamedEase& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

} // namespace engine
