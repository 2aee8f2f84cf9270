#pragma once
#include <cstdint>
#include <string>

#include "match/rules/BoardState.h"
#include "match/rules/freestyle/PiecesSet.h"
#include "match/rules/freestyle/PlayerPiecesSet.h"

namespace carrom::freestyle {

// A freestyle board, told from the human player's side. Either side may keep pieces of either colour.
struct Board {
    PlayerPiecesSet YourPieces;
    PlayerPiecesSet OpponentPieces;
    PiecesSet OnBoard;  // still on the table
    carrom::BoardState BoardState = carrom::BoardState::YourTurn;

    void YouSunkWhitePieces(int32_t n) {
        OnBoard.White -= n;
        YourPieces.White += n;
    }
    void YouReturnWhitePieces(int32_t n) { YouSunkWhitePieces(-n); }
    void YouSunkBlackPieces(int32_t n) {
        OnBoard.Black -= n;
        YourPieces.Black += n;
    }
    void YouReturnBlackPieces(int32_t n) { YouSunkBlackPieces(-n); }

    std::string ToString() const {
        return "You " + YourPieces.ToString() + ", Opponent " + OpponentPieces.ToString() + ", On board " +
               OnBoard.ToString() + ", " + carrom::ToString(BoardState);
    }

    bool operator==(const Board&) const = default;
};

}  // namespace carrom::freestyle
