#pragma once
#include <memory>
#include <utility>

#include "match/rules/AfterShotAction.h"
#include "match/rules/FoulType.h"
#include "match/rules/QueenState.h"

namespace carrom {

class PlayerModel;

// One judged turn: whose it was and what follows it.
class TurnInfo {
public:
    std::shared_ptr<PlayerModel> TurnPlayer;
    AfterShotAction NextAction = AfterShotAction::KeepTurn;
    carrom::FoulType FoulType = carrom::FoulType::None;
    carrom::QueenState QueenState = carrom::QueenState::Unchanged;

    TurnInfo() = default;
    explicit TurnInfo(std::shared_ptr<PlayerModel> currentPlayer) : TurnPlayer(std::move(currentPlayer)) {}
};

}  // namespace carrom
