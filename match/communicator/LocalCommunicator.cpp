/*
 * Turns events on the match bus into work for the built-in opponent and passes its answers on as
 * communicator events. A starting opponent turn wakes the AI, which later calls the Invoke
 * methods; an applied turn launches a chat reaction that nobody awaits. Initialize must run before
 * any of this happens, and Dispose ends it.
 */
#include "match/communicator/LocalCommunicator.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "framework/core/GameplayEventBus.h"
#include "match/communicator/IAiPredictionController.h"
#include "match/communicator/ILocalChatController.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"

namespace carrom {

LocalCommunicator::LocalCommunicator(std::shared_ptr<GameplayEventBus> gameplayEventBus,
                                     std::shared_ptr<ILocalChatController> chatController,
                                     std::shared_ptr<IAiPredictionController> aiPredictionController)
    : _gameplayEventBus(std::move(gameplayEventBus)),
      _chatController(std::move(chatController)),
      _aiPredictionController(std::move(aiPredictionController)) {}

LocalCommunicator::~LocalCommunicator() {
    Dispose();
}

void LocalCommunicator::Initialize() {
    if (!_gameplayEventBus) throw std::invalid_argument("the local communicator needs the match bus");
    // The opponent gets its communicator before the subscriptions exist, so no turn event can
    // start it uninitialised.
    if (_aiPredictionController) _aiPredictionController->Initialize(*this);
    _startPlayerTurnSubscription = _gameplayEventBus->Subscribe<StartPlayerTurnEvent>(
        [this](const StartPlayerTurnEvent& e) { StartPlayerTurnHandler(e); });
    _applyTurnSubscription =
        _gameplayEventBus->Subscribe<ApplyTurnEvent>([this](const ApplyTurnEvent& e) { ApplyTurnHandler(e); });
}

void LocalCommunicator::Dispose() {
    *_alive = false;
    // The bus outlives the match, so a communicator that goes must leave nothing behind on it.
    if (!_gameplayEventBus) return;
    // The exchange empties the token, so the destructor's call after an explicit Dispose
    // unsubscribes nothing twice.
    if (_startPlayerTurnSubscription)
        _gameplayEventBus->Unsubscribe<StartPlayerTurnEvent>(std::exchange(_startPlayerTurnSubscription, {}));
    if (_applyTurnSubscription)
        _gameplayEventBus->Unsubscribe<ApplyTurnEvent>(std::exchange(_applyTurnSubscription, {}));
}

void LocalCommunicator::InvokeOpponentStrikerMove(const StrikerMoveData& moveData) {
    _onOpponentStrikerMove.Raise(moveData);
}

void LocalCommunicator::InvokeOpponentShot(const TurnData& turnData) {
    _onOpponentShot.Raise(turnData);
}

void LocalCommunicator::InvokeOpponentLeave() {
    _onOpponentLeave.Raise();
}

void LocalCommunicator::StartPlayerTurnHandler(const StartPlayerTurnEvent& e) {
    PlayerController* side = e.PlayerController.Get();
    // The event is posted for either side; the human's turns need nothing from here.
    if (!side || side->Type() != PlayerType::Opponent) return;
    if (_aiPredictionController) _aiPredictionController->StartAI(e.CancellationToken);
}

void LocalCommunicator::ApplyTurnHandler(const ApplyTurnEvent& e) {
    if (!_chatController) return;
    eng::Forget(
        ShowChatReactionAsync(_chatController, _alive, &_onOpponentChatMessage, e.TurnInfo, e.CancellationToken));
}

// Static on purpose: the reaction may outlast this object, so it holds shared copies and touches
// no member through this.
eng::Task<> LocalCommunicator::ShowChatReactionAsync(std::shared_ptr<ILocalChatController> chat,
                                                     std::shared_ptr<bool> alive, ChatEvent* chatEvent,
                                                     TurnInfo turnInfo, eng::CancellationToken token) {
    std::optional<ChatData> message = co_await chat->GetChatReactionAsync(std::move(turnInfo), token);
    // The flag must be read after the wait and before the raise, because chatEvent points into the
    // communicator and dangles once that is destroyed.
    if (!message || !*alive) co_return;
    chatEvent->Raise(*message);
}

}  // namespace carrom
