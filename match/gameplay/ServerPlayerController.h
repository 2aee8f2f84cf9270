#pragma once
#include <memory>
#include <optional>

#include "engine/reactive/Subscription.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/TaskQueue.h"

namespace carrom {

class IGameplayCommunicator;
class StrikerMoveData;

// The opponent's side: it replays the opponent's striker moves one after another and finishes its turn
// when the opponent's shot arrives, once every move has had its turn on screen.
class ServerPlayerController final : public PlayerController {
public:
    void SetCommunicator(std::shared_ptr<IGameplayCommunicator> communicator) {
        _communicator = std::move(communicator);
    }

    using PlayerController::Initialize;
    void Initialize(PlayerData playerData) override;
    eng::Task<> PrepareTurnAsync(eng::CancellationToken ct) override;

    // The moves of this turn not yet started; none between turns.
    const TaskQueue* MoveTaskQueue() const { return _moveTaskQueue ? &*_moveTaskQueue : nullptr; }

protected:
    void OnDestroyed() override;

private:
    void OnOpponentStrikerMove(const StrikerMoveData& moveData);
    void OnOpponentShot(const TurnData& turnData);
    eng::Task<> StrikerMoveAnimation(StrikerMoveData moveData, eng::CancellationToken token);
    eng::Task<> FinishAfterMovesAsync(TurnData turnData);

    std::shared_ptr<IGameplayCommunicator> _communicator;
    std::optional<TaskQueue> _moveTaskQueue;
    eng::Subscription _moveSubscription;
    eng::Subscription _shotSubscription;
};

}  // namespace carrom
