#pragma once
#include <string>

#include "match/rules/QueenState.h"
#include "match/rules/freestyle/PiecesSet.h"

namespace carrom::freestyle {

// The pieces one side has pocketed and kept, by colour, and where it stands with the queen.
struct PlayerPiecesSet : PiecesSet {
    bool CoveringQueen = false;  // pocketed the queen with the last shot, must cover it with the next
    bool CoveredQueen = false;   // covered the queen; stays set for the rest of the match

    QueenState GetQueenState() const {
        if (CoveringQueen) return QueenState::Covering;
        if (CoveredQueen) return QueenState::Covered;
        return QueenState::Unchanged;
    }

    std::string ToString() const {
        std::string text = PiecesSet::ToString();
        if (CoveredQueen) {
            text += " Q";
        } else if (CoveringQueen) {
            text += " q";
        }
        return text;
    }

    bool operator==(const PlayerPiecesSet&) const = default;
};

}  // namespace carrom::freestyle
