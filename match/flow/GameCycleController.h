#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "match/communicator/TurnData.h"
#include "match/gameplay/GameplayController.h"
#include "match/gameplay/TurnInfo.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class AudioModel;
class CarromGameController;
class GameplayEventBus;
class IEventBus;
class IGameFlowTextConfig;
class IGameLeavePopups;
class IGameMessagePopup;
class IGameplayCommunicator;
class IPucksAnimation;
class IShotReplay;
class ISoundController;
class PlayerModel;
class TurnTimerController;
class UserSaveFile;

// Runs a match turn by turn: the side whose turn it is prepares and shoots, the shot is replayed and
// judged, a foul is shown, pieces fly to their sides or back onto the board, the result is booked and
// the sides switch only when the turn is lost, until the rule set reports a winner. Each turn is a chain
// of routines that nobody awaits; each starts the next only at its end, so one turn runs at a time.
// The gameplay token stops the chain at its next check; the scene token also stops the result.
class GameCycleController final : public GameplayController {
public:
    static constexpr double MessageMilliseconds = 2000;

    void SetPucksAnimator(std::shared_ptr<IPucksAnimation> animator) { _pucksAnimator = std::move(animator); }
    void SetFoulMessagePopup(std::shared_ptr<IGameMessagePopup> popup) { _foulMessagePopup = std::move(popup); }
    void SetWinPopup(std::shared_ptr<IGameMessagePopup> popup) { _winPopup = std::move(popup); }
    void SetSounds(std::shared_ptr<const AudioModel> foulSound, std::shared_ptr<const AudioModel> winSound,
                   std::shared_ptr<const AudioModel> loseSound);
    void SetSoundController(std::shared_ptr<ISoundController> soundController) {
        _soundController = std::move(soundController);
    }
    void SetCommunicator(std::shared_ptr<IGameplayCommunicator> communicator) {
        _communicator = std::move(communicator);
    }
    void SetEventBus(std::shared_ptr<IEventBus> eventBus) { _eventBus = std::move(eventBus); }
    void SetGameController(eng::Ref<CarromGameController> gameController) { _gameController = gameController; }
    void SetTurnTimerController(eng::Ref<TurnTimerController> timer) { _turnTimerController = timer; }
    void SetPopups(std::shared_ptr<IGameLeavePopups> popups) { _popupController = std::move(popups); }
    void SetPhysicsFramePlayer(std::shared_ptr<IShotReplay> player) { _physicsFramePlayer = std::move(player); }
    void SetTextConfig(std::shared_ptr<const IGameFlowTextConfig> config) { _textConfig = std::move(config); }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetGameplayEventBus(std::shared_ptr<GameplayEventBus> bus) { _gameplayEventBus = std::move(bus); }

    // With the scene token, before the loop starts.
    void Initialize(eng::CancellationToken cancellationToken);
    // Shows the start message and starts the first turn; ends once that turn has been started.
    eng::Task<> StartGameCycle();
    // The winner, or None when the scene ends first. Cancelling the gameplay token alone does not end it.
    eng::Task<PlayerType> WaitFinishGame();

    eng::CancellationToken GameplayToken() const;
    eng::CancellationToken SceneToken() const;

protected:
    void OnDestroyed() override;

private:
    eng::Task<> StartPlayerTurn(std::shared_ptr<PlayerModel> currentPlayer);
    eng::Task<> OnFinishPlayerTurn(std::shared_ptr<PlayerModel> currentPlayer, TurnData turnData);
    eng::Task<> TryFinishGame();
    eng::Task<> OpponentLeaveHandler();
    eng::Task<> ShowFoulMessage(TurnInfo turnInfo, eng::CancellationToken ct);
    eng::Task<> FinishGameAsync(PlayerType playerWinnerType, eng::CancellationToken ct);
    void TrackShotAnalytics(PlayerType playerType, const TurnInfo& turnInfo);

    void PlaySound(const std::shared_ptr<const AudioModel>& sound);
    CarromGameController& Rules() const;
    carrom::GameModel& Model() const;

    std::shared_ptr<IPucksAnimation> _pucksAnimator;
    std::shared_ptr<IGameMessagePopup> _foulMessagePopup;
    std::shared_ptr<IGameMessagePopup> _winPopup;
    std::shared_ptr<const AudioModel> _foulSound;
    std::shared_ptr<const AudioModel> _winSound;
    std::shared_ptr<const AudioModel> _loseSound;
    std::shared_ptr<ISoundController> _soundController;
    std::shared_ptr<IGameplayCommunicator> _communicator;
    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<CarromGameController> _gameController;
    eng::Ref<TurnTimerController> _turnTimerController;
    std::shared_ptr<IGameLeavePopups> _popupController;
    std::shared_ptr<IShotReplay> _physicsFramePlayer;
    std::shared_ptr<const IGameFlowTextConfig> _textConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<GameplayEventBus> _gameplayEventBus;

    std::optional<eng::CompletionSource<PlayerType>> _gameTaskSource;
    // Linked to the scene token and cancelled when this component goes, so no routine comes back to it.
    std::optional<eng::CancellationTokenSource> _sceneCts;
    std::optional<eng::CancellationTokenSource> _gameplayCts;
    eng::Subscription _opponentLeaveSubscription;
};

}  // namespace carrom
