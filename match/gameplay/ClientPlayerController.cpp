#include "match/gameplay/ClientPlayerController.h"

#include "match/communicator/IGameplayCommunicator.h"
#include "match/gameplay/TurnTimerController.h"

namespace carrom {

eng::Task<> ClientPlayerController::PrepareTurnAsync(eng::CancellationToken ct) {
    // One handler for the running turn only: left behind after a shot, it would end later turns that
    // are not this side's, and pile up turn after turn.
    _timeoutSubscription.Dispose();
    if (TurnTimerController* timer = _turnTimerController.Get())
        _timeoutSubscription = timer->OnStop.Subscribe([this] { OnTimeout(); });
    co_await PlayerController::PrepareTurnAsync(ct);
}

void ClientPlayerController::OnTimeout() {
    _timeoutSubscription.Dispose();
    FinishTurn(FinishTurnReason::Timeout);
}

void ClientPlayerController::FinishTurn(const TurnData& turnData) {
    _timeoutSubscription.Dispose();
    PlayerController::FinishTurn(turnData);
    if (_communicator) _communicator->SendShot(turnData);
}

void ClientPlayerController::OnDestroyed() {
    PlayerController::OnDestroyed();
    _timeoutSubscription.Dispose();
}

}  // namespace carrom
