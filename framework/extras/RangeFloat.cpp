/*
 * Computes length, random picks, clamping and interpolation from the two bounds.
 */
#include "framework/extras/RangeFloat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace carrom {

float RangeFloat::Length() const {
    return std::fabs(max - min);
}

float RangeFloat::Random() const {
    return eng::Random::Current().Range(min, max);
}

float RangeFloat::Clamp(float value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float RangeFloat::Lerp(float t) const {
    // Works in a reversed range too: from 5 to 1, t of 0.25 gives 4.
    return min + std::clamp(t, 0.0f, 1.0f) * (max - min);
}

}  // namespace carrom
