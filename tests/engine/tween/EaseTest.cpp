/*
 * Pins down the easing curves: exact end points, clamping outside 0 to 1, and sample values in
 * between. Exact ends matter because tweens are expected to land on their target without a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;
using eng::EvaluateEase;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    // The curves are walked by enumerator number, so one placed before Linear or after InOutBounce
    // would not be covered.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(ease, 0), 0.0f) << "ease " << i;
        EXPECT_EQ(EvaluateEase(ease, 1), 1.0f) << "ease " << i;
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << "ease " << i;
        EXPECT_TRUE(std::isfinite(EvaluateEase(ease, 0.37f))) << "ease " << i;
    }
}

TEST(Ease, CurvesHaveTheirKnownShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    // Samples follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, OutQuint at
    // 0.5 is 1 - 0.5^5 = 0.96875, and InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375.
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;

    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f) << "in-back pulls back before it goes";
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f) << "out-back overshoots before it settles";
    EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
}

}  // namespace
