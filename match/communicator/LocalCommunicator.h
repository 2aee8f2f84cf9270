#pragma once
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/tasks/Task.h"
#include "framework/core/SubscriptionToken.h"
#include "match/communicator/IGameplayCommunicator.h"
#include "match/gameplay/TurnInfo.h"

namespace carrom {

class ApplyTurnEvent;
class GameplayEventBus;
class IAiPredictionController;
class ILocalChatController;
class StartPlayerTurnEvent;

// Connects the match to the built-in opponent on this device: the opponent starts thinking when its
// turn begins, its chat may react after every applied turn, and it raises the opponent's events through
// the Invoke operations. What the human side sends goes nowhere.
class LocalCommunicator final : public IGameplayCommunicator, public eng::IInitializable, public eng::IDisposable {
public:
    LocalCommunicator(std::shared_ptr<GameplayEventBus> gameplayEventBus,
                      std::shared_ptr<ILocalChatController> chatController,
                      std::shared_ptr<IAiPredictionController> aiPredictionController);
    ~LocalCommunicator() override;
    LocalCommunicator(const LocalCommunicator&) = delete;
    LocalCommunicator& operator=(const LocalCommunicator&) = delete;

    StrikerMoveEvent& OnOpponentStrikerMove() override { return _onOpponentStrikerMove; }
    TurnEvent& OnOpponentShot() override { return _onOpponentShot; }
    ChatEvent& OnOpponentChatMessage() override { return _onOpponentChatMessage; }
    NoticeEvent& OnOpponentLeave() override { return _onOpponentLeave; }
    NoticeEvent& OnGameFinished() override { return _onGameFinished; }
    NoticeEvent& OnConnectionRestoring() override { return _onConnectionRestoring; }
    NoticeEvent& OnConnectionLost() override { return _onConnectionLost; }
    NoticeEvent& OnConnectionRestored() override { return _onConnectionRestored; }

    void Initialize() override;
    void Dispose() override;

    // Nothing travels anywhere in a match on this device.
    void Connect() override {}
    void SendStrikerMove(const StrikerMoveData&) override {}
    void SendShot(const TurnData&) override {}
    void SendChatMessage(const ChatData&) override {}
    void Leave() override {}

    // For the opponent's own code.
    void InvokeOpponentStrikerMove(const StrikerMoveData& moveData);
    void InvokeOpponentShot(const TurnData& turnData);
    void InvokeOpponentLeave();

private:
    void StartPlayerTurnHandler(const StartPlayerTurnEvent& e);
    void ApplyTurnHandler(const ApplyTurnEvent& e);
    static eng::Task<> ShowChatReactionAsync(std::shared_ptr<ILocalChatController> chat, std::shared_ptr<bool> alive,
                                             ChatEvent* chatEvent, TurnInfo turnInfo, eng::CancellationToken token);

    StrikerMoveEvent _onOpponentStrikerMove;
    TurnEvent _onOpponentShot;
    ChatEvent _onOpponentChatMessage;
    NoticeEvent _onOpponentLeave;
    NoticeEvent _onGameFinished;
    NoticeEvent _onConnectionRestoring;
    NoticeEvent _onConnectionLost;
    NoticeEvent _onConnectionRestored;

    std::shared_ptr<GameplayEventBus> _gameplayEventBus;
    std::shared_ptr<ILocalChatController> _chatController;
    std::shared_ptr<IAiPredictionController> _aiPredictionController;

    SubscriptionToken _startPlayerTurnSubscription;
    SubscriptionToken _applyTurnSubscription;
    // Read by a chat reaction still under way, which must not raise anything once this is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace carrom
