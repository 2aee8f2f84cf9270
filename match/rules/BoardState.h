#pragma once
#include <cstdint>

namespace carrom {

// A rules engine's board state, always told from the human player's side.
enum class BoardState : int32_t {
    YourTurn = 0,
    OpponentTurn = 1,
    YouWin = 2,
    OpponentWins = 3,
};

constexpr const char* ToString(BoardState state) {
    switch (state) {
        case BoardState::YourTurn:
            return "YourTurn";
        case BoardState::OpponentTurn:
            return "OpponentTurn";
        case BoardState::YouWin:
            return "YouWin";
        case BoardState::OpponentWins:
            return "OpponentWins";
    }
    return "Unknown";
}

}  // namespace carrom
