#pragma once
#include <cstdint>
#include <string>

#include "match/rules/QueenState.h"

namespace carrom::classic {

// One side's pieces in a classic match.
struct PiecesSet {
    int32_t OnBoard = 0;         // still on the table
    int32_t Sunk = 0;            // pocketed and kept
    bool CoveringQueen = false;  // pocketed the queen with the last shot, must cover it with the next
    bool CoveredQueen = false;   // covered the queen; stays set for the rest of the match

    void SunkPieces(int32_t n) {
        OnBoard -= n;
        Sunk += n;
    }

    QueenState GetQueenState() const {
        if (CoveringQueen) return QueenState::Covering;
        if (CoveredQueen) return QueenState::Covered;
        return QueenState::Unchanged;
    }

    std::string ToString() const {
        std::string text = std::to_string(Sunk) + "/" + std::to_string(OnBoard + Sunk);
        if (CoveredQueen) {
            text += " Q";
        } else if (CoveringQueen) {
            text += " q";
        }
        return text;
    }

    bool operator==(const PiecesSet&) const = default;
};

}  // namespace carrom::classic
