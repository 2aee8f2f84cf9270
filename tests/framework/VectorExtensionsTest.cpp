/*
 * Pins down the vector helpers with plain values and no engine. Two conventions meet here:
 * directions made from an angle start at up and turn clockwise, while angles read back from a
 * vector start at right and turn counter-clockwise, so the two are not inverses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/extras/VectorExtensions.h"

namespace {

using carrom::VectorExtensions;
using eng::Vec2;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares within a tolerance, since results that pass through sine and cosine rarely hit 0 or 1
// exactly.
void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST(VectorExtensions, WithReplacesAllButNaN) {
    EXPECT_EQ(VectorExtensions::With(eng::Vec3{1, 2, 3}, kNaN, 5, kNaN), eng::Vec3(1, 5, 3));
    // Infinity is an ordinary value here and replaces x; only NaN keeps the old one.
    EXPECT_EQ(VectorExtensions::With(Vec2{1, 2}, kInf, kNaN), Vec2(kInf, 2));
    EXPECT_EQ(VectorExtensions::ToVector2({4, 5, 6}), Vec2(4, 5));
    EXPECT_EQ(VectorExtensions::AbsoluteValue({-3, 2}), Vec2(3, 2));
    EXPECT_EQ(VectorExtensions::PerpendicularVector({1, 0}), Vec2(0, -1));
}

TEST(VectorExtensions, DirectionsGoClockwiseFromUpAnglesCounterClockwiseFromRight) {
    ExpectVec(VectorExtensions::DegreesToVector2(0), {0, 1}, "0 degrees is up");
    ExpectVec(VectorExtensions::DegreesToVector2(90), {1, 0}, "a quarter turn is right");
    ExpectVec(VectorExtensions::RadiansToVector2(std::acos(-1.0f)), {0, -1}, "half a turn is down");
    ExpectVec(VectorExtensions::RotatedByDegrees({0, 1}, 90), {1, 0}, "rotations turn clockwise");
    ExpectVec(VectorExtensions::RotatedByDegrees({1, 0}, 90), {0, -1}, "rotations turn clockwise");
    EXPECT_NEAR(VectorExtensions::ToDegrees({0, 1}), 90, 1e-4f);
    // A y just below zero puts the angle at about -179.994, so the result is signed and does not
    // run from 0 to 360.
    EXPECT_NEAR(VectorExtensions::ToDegrees({-1, -0.0001f}), -180, 0.01f);
    EXPECT_NEAR(VectorExtensions::ToRadians({1, 1}), std::acos(-1.0f) / 4, 1e-6f);

    for (float degrees : {-135.0f, 30.0f, 200.0f}) {
        Vec2 v{0.3f, -2};
        ExpectVec(VectorExtensions::RotateByDirectionVector(v, VectorExtensions::DegreesToVector2(degrees)),
                  VectorExtensions::RotatedByDegrees(v, degrees), "a direction rotates as its angle does");
    }
}

}  // namespace
