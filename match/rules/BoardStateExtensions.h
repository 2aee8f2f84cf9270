/*
 * Flips a board state between the two sides by swapping the turn values and the win values, so
 * applying it twice gives back the start.
 */
#pragma once
#include <stdexcept>

#include "match/rules/BoardState.h"

namespace carrom {

class BoardStateExtensions {
public:
    // The same board state told from the other side.
    static BoardState ToOtherSide(BoardState state) {
        switch (state) {
            case BoardState::YourTurn:
                return BoardState::OpponentTurn;
            case BoardState::OpponentTurn:
                return BoardState::YourTurn;
            case BoardState::YouWin:
                return BoardState::OpponentWins;
            case BoardState::OpponentWins:
                return BoardState::YouWin;
        }
        // Reached only by a number cast to the enum that matches no enumerator.
        throw std::out_of_range("BoardState value out of range.");
    }
};

}  // namespace carrom
