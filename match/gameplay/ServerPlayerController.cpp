/*
 * Turns the communicator's opponent events into this side's turn. Preparation opens a queue bound
 * to the turn's token; each incoming move is queued there as an animation, and an incoming shot
 * waits for that queue before it finishes the turn through the base class. The turn token ties
 * these steps together: once it is cancelled, pending moves and a waiting shot come to nothing.
 */
#include "match/gameplay/ServerPlayerController.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/IGameplayCommunicator.h"
#include "match/communicator/StrikerMoveData.h"
#include "match/gameplay/IStrikerController.h"

namespace carrom {

void ServerPlayerController::Initialize(PlayerData playerData) {
    PlayerController::Initialize(std::move(playerData));
    if (!_communicator) return;
    // Dropping the old subscriptions first keeps a repeated Initialize from handling each move and
    // shot twice.
    _moveSubscription.Dispose();
    _shotSubscription.Dispose();
    _moveSubscription = _communicator->OnOpponentStrikerMove().Subscribe(
        [this](const StrikerMoveData& moveData) { OnOpponentStrikerMove(moveData); });
    _shotSubscription =
        _communicator->OnOpponentShot().Subscribe([this](const TurnData& turnData) { OnOpponentShot(turnData); });
}

eng::Task<> ServerPlayerController::PrepareTurnAsync(eng::CancellationToken ct) {
    co_await PlayerController::PrepareTurnAsync(ct);
    if (ct.IsCancellationRequested() || !TurnToken) co_return;
    // Built only after the base has made the new turn token, and replaces the queue of the turn
    // before.
    _moveTaskQueue.emplace(TurnToken->Token());
}

void ServerPlayerController::OnOpponentStrikerMove(const StrikerMoveData& moveData) {
    // Between turns there is no queue, and a finished turn's queue drops what comes late.
    if (!_moveTaskQueue || !TurnToken) return;
    eng::CancellationToken token = TurnToken->Token();
    // The token and the move are captured by value: the animation may start long after this call,
    // when the event's data is gone and TurnToken may belong to another turn.
    _moveTaskQueue->Enqueue([this, moveData, token] { return StrikerMoveAnimation(moveData, token); });
}

eng::Task<> ServerPlayerController::StrikerMoveAnimation(StrikerMoveData moveData, eng::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    IStrikerController* striker = StrikerController();
    if (!striker) co_return;
    eng::Tween tween;
    switch (moveData.type) {
        case StrikerMoveType::Direction:
            tween = striker->SetAimDirectionTween(moveData.direction, moveData.duration);
            break;
        case StrikerMoveType::Slider:
            tween = striker->SetPositionTween(moveData.sliderValue, moveData.duration, true);
            break;
        // An unknown kind of move ends at once without a tween.
        default:
            co_return;
    }
    // Ending the turn stops a move still on screen.
    co_await TaskExtensions::SafeAsync(tween.AwaitAsync(token));
}

void ServerPlayerController::OnOpponentShot(const TurnData& turnData) {
    eng::Forget(FinishAfterMovesAsync(turnData));
}

eng::Task<> ServerPlayerController::FinishAfterMovesAsync(TurnData turnData) {
    if (!_moveTaskQueue || !TurnToken) co_return;
    // This turn's token: a shot that waits past the end of its turn must not finish the next one.
    eng::CancellationToken token = TurnToken->Token();
    if (token.IsCancellationRequested()) co_return;
    co_await _moveTaskQueue->WaitFinishAsync();
    // Checked again because the turn may have been finished another way, such as by a time-out,
    // while the moves were playing.
    if (token.IsCancellationRequested()) co_return;
    FinishTurn(turnData);
}

void ServerPlayerController::OnDestroyed() {
    PlayerController::OnDestroyed();
    _moveSubscription.Dispose();
    _shotSubscription.Dispose();
}

}  // namespace carrom
