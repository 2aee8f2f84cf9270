#pragma once
#include <cstdint>

namespace carrom::freestyle {

// How many pieces of each colour a freestyle match starts with and the score that wins it.
struct Settings {
    static constexpr int32_t PointsForWhite = 20;
    static constexpr int32_t PointsForBlack = 10;
    static constexpr int32_t PointsForQueen = 50;

    int32_t Pieces = 0;
    int32_t PointsToWin = 0;

    // About half of all the points on the table, to the nearest ten. Throws std::out_of_range for a count
    // whose target does not fit.
    void Setup(int32_t piecesCount);

    static Settings Get9x160() { return {.Pieces = 9, .PointsToWin = 160}; }
    static Settings Get6x120() { return {.Pieces = 6, .PointsToWin = 120}; }

    static int32_t CalculatePoints(int32_t blackCount, int32_t whiteCount, bool hasQueen) {
        return PointsForBlack * blackCount + PointsForWhite * whiteCount + (hasQueen ? PointsForQueen : 0);
    }

    bool operator==(const Settings&) const = default;
};

}  // namespace carrom::freestyle
