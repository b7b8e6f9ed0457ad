// Easing curves give the textbook values at known points and never extrapolate past the ends.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Checks the curves in three ways: against a table of hand-worked points, at and beyond both ends
// of the range, and by reading each name back. The loops over the curves count from 0 to
// Ease::Smoothstep, so they rely on that entry being the last of an enum without gaps; a curve
// added after it would go untested.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

constexpr float kS = 1.70158f; // the usual back overshoot

// Expected values are written as formulas where the decimal would hide their origin. OutCirc at
// 0.1 is sqrt(1 - 0.9 * 0.9), and Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::OutCirc, 0.1f, std::sqrt(1.f - 0.81f)},
    {Ease::InOutCirc, 0.25f, (1.f - std::sqrt(0.75f)) / 2.f},
    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, 0.125f * (kS + 1.f) - 0.25f * kS},
    {Ease::OutBack, 0.5f, 1.f - 0.125f * (kS + 1.f) + 0.25f * kS},
    {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    {Ease::Smoothstep, 0.25f, 0.15625f},
    {Ease::Smoothstep, 0.5f, 0.5f},
};

TEST(Ease, KnownPointsOfEachCurve) {
    for (const EasePoint& p : kPoints)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (int i = 0; i <= static_cast<int>(Ease::Smoothstep); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 2.f), 1.f) << EaseName(e);
        // NaN fails every ordered comparison, so a clamp must handle it on purpose to land on 0.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.f) << EaseName(e);
    }
}

TEST(Ease, OvershootingCurvesGoPastTheEndInBetween) {
    // With the usual overshoot, OutBack at 0.7 is about 1.08 and InBack at 0.2 about -0.05.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.f);
}

TEST(Ease, NamesReadBackAndUnknownNamesAreRefused) {
    for (int i = 0; i <= static_cast<int>(Ease::Smoothstep); ++i) {
        const auto e = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    Ease e = Ease::InQuad;
    EXPECT_TRUE(ParseEase("outcirc", e));
    EXPECT_EQ(e, Ease::OutCirc);
    EXPECT_FALSE(ParseEase("OutCircular", e));
    EXPECT_FALSE(ParseEase("", e));
    // A refused name leaves the output as the last successful parse set it.
    EXPECT_EQ(e, Ease::OutCirc);
}

} // namespace
