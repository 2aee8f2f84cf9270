#include "match/rules/freestyle/Settings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace carrom::freestyle {
namespace {

// Nearest whole number, halves to the even neighbour, whatever the floating-point rounding mode.
float RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

}  // namespace

void Settings::Setup(int32_t piecesCount) {
    // Wide arithmetic so that no count overflows before the range check.
    const int64_t halfOfAllPoints = (static_cast<int64_t>(piecesCount) * 30 + 50) / 2;
    const float tens = RoundHalfToEven(static_cast<float>(halfOfAllPoints) / 10.0f);
    const double points = static_cast<double>(tens) * 10.0;
    if (!(points >= std::numeric_limits<int32_t>::min() && points <= std::numeric_limits<int32_t>::max()))
        throw std::out_of_range("Freestyle pieces count out of range.");

    Pieces = piecesCount;
    PointsToWin = static_cast<int32_t>(points);
}

}  // namespace carrom::freestyle
