/*
 * Holds a white and a black piece count, both zero until set, compared by value and printable.
 */
#pragma once
#include <cstdint>
#include <string>

namespace carrom::freestyle {

// Pieces counted by colour.
struct PiecesSet {
    int32_t White = 0;
    int32_t Black = 0;

    std::string ToString() const { return "W " + std::to_string(White) + " B " + std::to_string(Black); }

    bool operator==(const PiecesSet&) const = default;
};

}  // namespace carrom::freestyle
