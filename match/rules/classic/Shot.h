#pragma once
#include <cstdint>

namespace carrom::classic {

// What one shot pocketed. Counts are told from the human player's side for either entry.
struct Shot {
    int32_t SunkYourPieces = 0;
    int32_t SunkOpponentPieces = 0;
    bool SunkQueen = false;
    bool SunkStriker = false;

    bool operator==(const Shot&) const = default;
};

}  // namespace carrom::classic
