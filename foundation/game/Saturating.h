#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace carrom {

// Counts and balances from a save stop at the ends of their range instead of overflowing: a counter
// that has reached the largest value stays there.
constexpr int SaturatingAdd(int value, int by) {
    int64_t sum = int64_t(value) + by;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr void CountUp(int& counter, int by = 1) {
    counter = SaturatingAdd(counter, by);
}

}  // namespace carrom
