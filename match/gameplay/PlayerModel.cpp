/*
 * Reads the side's type through its controller and keeps a count of timed-out turns.
 */
#include "match/gameplay/PlayerModel.h"

#include <utility>

#include "match/gameplay/PlayerController.h"

namespace carrom {

PlayerModel::PlayerModel(eng::Ref<PlayerController> controller) : Controller(std::move(controller)) {}

PlayerType PlayerModel::Type() const {
    PlayerController* controller = Controller.Get();
    return controller ? controller->Type() : PlayerType::None;
}

// Reasons other than these two leave the count as it is: Timeout, Timeout, Move, Timeout gives 1,
// 2, 0, 1.
void PlayerModel::UpdateMissedShots(FinishTurnReason reason) {
    if (reason == FinishTurnReason::Timeout) {
        ++MissedShotsByTimeout;
    } else if (reason == FinishTurnReason::Move) {
        MissedShotsByTimeout = 0;
    }
}

}  // namespace carrom
