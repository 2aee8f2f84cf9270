#pragma once
#include <cstdint>

namespace carrom::freestyle {

// What one shot pocketed, by colour.
struct Shot {
    int32_t SunkWhitePieces = 0;
    int32_t SunkBlackPieces = 0;
    bool SunkQueen = false;
    bool SunkStriker = false;

    bool operator==(const Shot&) const = default;
};

}  // namespace carrom::freestyle
