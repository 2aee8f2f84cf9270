/*
 * Pins the colour helpers to hand-worked values, including shares and channels outside 0 to 1 and
 * a blend with no alpha at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/extras/ColorExtensions.h"

namespace {

using carrom::ColorExtensions;
using eng::Color;

// Compares per channel with a tolerance, since results such as 2/3 are not exact in float; `what`
// names the failing case.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(ColorExtensions, GrayScaleMovesTowardsTheLuminanceByAClampedShare) {
    Color red{1, 0, 0, 0.5f};
    ExpectColor(ColorExtensions::GrayScale(red, 1), {0.299f, 0.299f, 0.299f, 0.5f}, "full");
    ExpectColor(ColorExtensions::GrayScale(red, 2), {0.299f, 0.299f, 0.299f, 0.5f}, "above one");
    ExpectColor(ColorExtensions::GrayScale(red, -1), red, "below zero");
    // Half way from 1 to 0.299 is 0.6495, half way from 0 is 0.1495; alpha stays out of it.
    ExpectColor(ColorExtensions::GrayScale(red, 0.5f), {0.6495f, 0.1495f, 0.1495f, 0.5f}, "half");
}

TEST(ColorExtensions, SmallArithmetic) {
    ExpectColor(ColorExtensions::DarkOut({0.5f, 1, 0.2f, 0.7f}, 0.5f), {0.25f, 0.5f, 0.1f, 0.7f}, "dark out");
    ExpectColor(ColorExtensions::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f), {0.1f, 0.2f, 0.3f, 0.25f}, "alpha");
    EXPECT_EQ(ColorExtensions::ToHex({1, 1, 1, 1}), "#FFFFFFFF");
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 1.5 and -0.2 clamp to FF and 00.
    EXPECT_EQ(ColorExtensions::ToHex({1.5f, -0.2f, 0.5f, 0}), "#FF008000") << "clamped and rounded";
}

TEST(ColorExtensions, PreAlphaBlendLaysOneColourOverAnother) {
    // Half over half: alpha is 0.5 + 0.5 * 0.5 = 0.75, red 0.5 / 0.75 = 2/3, blue 0.25 / 0.75 =
    // 1/3. Zero alpha would make that division 0 / 0.
    struct Case {
        Color top, bottom, expected;
        const char* what;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, "opaque over anything"},
        {{1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}, "transparent over opaque"},
        {{1, 0, 0, 0.5f}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1}, "half over opaque"},
        {{1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {2.0f / 3, 0, 1.0f / 3, 0.75f}, "half over half"},
        {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, "two transparent colours: transparent black, not NaN"},
    };
    for (const Case& c : cases) {
        Color blended = ColorExtensions::PreAlphaBlend(c.top, c.bottom);
        EXPECT_FALSE(std::isnan(blended.r)) << c.what;
        ExpectColor(blended, c.expected, c.what);
    }
}

}  // namespace
