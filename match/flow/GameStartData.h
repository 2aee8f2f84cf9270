#pragma once
#include <optional>

#include "match/rules/PlayerType.h"
#include "match/rules/PuckType.h"
#include "match/table/ArrangementData.h"

namespace carrom {

// How a match begins: the colours, who moves first and the starting layout of the pieces.
struct GameStartData {
    std::optional<ArrangementData> arrangementData;
    PuckType playerPuckType = PuckType::White;
    PuckType opponentPuckType = PuckType::Black;
    bool playerTurn = true;

    PuckType GetPuckType(PlayerType playerType) const {
        switch (playerType) {
            case PlayerType::Opponent:
                return opponentPuckType;
            case PlayerType::Player:
                return playerPuckType;
            default:
                return PuckType::None;
        }
    }
};

}  // namespace carrom
