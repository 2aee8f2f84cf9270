#include <gtest/gtest.h>

#include <cmath>

#include "framework/extras/RangeFloat.h"

namespace {

TEST(RangeFloat, RemapPlacesAValueOfOneRangeOnAnother) {
    struct Case {
        carrom::RangeFloat range;
        float a, b, value;
        float remapped, one;
    } cases[] = {
        {{2, 4}, 0, 10, 3, 5, 0.5f},         // the middle to the middle
        {{2, 4}, 0, 10, 5, 15, 1.5f},        // beyond the range: not clamped
        {{2, 4}, 10, 0, 2, 10, 0},           // onto a falling range
        {{4, 2}, 0, 1, 3.5f, 0.25f, 0.25f},  // a range set the wrong way round
        {{3, 3}, 1, 9, 4, 1, 0},             // an empty range: the start, not NaN
        {{3, 3}, 1, 9, 3, 1, 0},
    };
    for (const Case& c : cases) {
        float remapped = c.range.Remap(c.a, c.b, c.value);
        float one = c.range.RemapOne(c.value);
        EXPECT_FALSE(std::isnan(remapped) || std::isnan(one));
        EXPECT_FLOAT_EQ(remapped, c.remapped) << c.range.min << ".." << c.range.max << " at " << c.value;
        EXPECT_FLOAT_EQ(one, c.one) << c.range.min << ".." << c.range.max << " at " << c.value;
    }
}

}  // namespace
