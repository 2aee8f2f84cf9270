#pragma once
#include <string>

#include "match/rules/BoardState.h"
#include "match/rules/classic/PiecesSet.h"

namespace carrom::classic {

// A classic board, told from the human player's side.
struct Board {
    PiecesSet YourPieces;
    PiecesSet OpponentPieces;
    carrom::BoardState BoardState = carrom::BoardState::YourTurn;

    std::string ToString() const {
        return "You " + YourPieces.ToString() + ", Opponent " + OpponentPieces.ToString() + ", " +
               carrom::ToString(BoardState);
    }

    bool operator==(const Board&) const = default;
};

}  // namespace carrom::classic
