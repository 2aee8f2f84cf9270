#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "match/gameplay/PlayerController.h"

namespace carrom {

class IGameplayCommunicator;
class TurnTimerController;

// The human side: its turn ends when its striker is released by touch or when the turn timer runs out,
// and every turn's result is reported to the communicator.
class ClientPlayerController final : public PlayerController {
public:
    void SetCommunicator(std::shared_ptr<IGameplayCommunicator> communicator) {
        _communicator = std::move(communicator);
    }
    void SetTurnTimerController(eng::Ref<TurnTimerController> timer) { _turnTimerController = std::move(timer); }

    eng::Task<> PrepareTurnAsync(eng::CancellationToken ct) override;
    using PlayerController::FinishTurn;
    void FinishTurn(const TurnData& turnData) override;

    // Whether the time-out handler listens to the turn timer now.
    bool IsWaitingForTimeout() const { return !_timeoutSubscription.IsDisposed(); }

protected:
    void OnDestroyed() override;

private:
    void OnTimeout();

    std::shared_ptr<IGameplayCommunicator> _communicator;
    eng::Ref<TurnTimerController> _turnTimerController;
    eng::Subscription _timeoutSubscription;
};

}  // namespace carrom
