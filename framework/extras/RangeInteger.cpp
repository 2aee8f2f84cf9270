/*
 * Computes length, random picks and clamping from the two bounds.
 */
#include "framework/extras/RangeInteger.h"

#include <cstdlib>

#include "engine/core/Random.h"

namespace carrom {

int RangeInteger::Length() const {
    return std::abs(max - min);
}

int RangeInteger::Random() const {
    return eng::Random::Current().Range(min, max);
}

int RangeInteger::RandomInclusive() const {
    // The integer Range leaves out its upper bound, so 1..6 is asked for as 1 to 7.
    return eng::Random::Current().Range(min, max + 1);
}

int RangeInteger::Clamp(int value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace carrom
