/*
 * Drives the match as a chain of coroutines: StartPlayerTurn waits for a side's shot,
 * OnFinishPlayerTurn replays, judges and books it, and TryFinishGame either starts the next turn
 * or announces the winner. Links are launched with Forget, so a long match does not pile up
 * waiting routines. After a wait each routine asks its token again before it touches the match.
 * The winner leaves through a completion source that WaitFinishGame reads, and an opponent who
 * leaves cuts the chain short and gives the player the win.
 */
#include "match/flow/GameCycleController.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/IEventBus.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/sound/ISoundController.h"
#include "framework/sound/SoundManager.h"
#include "match/communicator/IGameplayCommunicator.h"
#include "match/flow/IGameFlowTextConfig.h"
#include "match/flow/IGameLeavePopups.h"
#include "match/flow/IGameMessagePopup.h"
#include "match/flow/IPucksAnimation.h"
#include "match/flow/IShotReplay.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/CarromGameController.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/TurnTimerController.h"
#include "season/events/PotAndCoverQueenEventMessage.h"
#include "season/events/PotPuckEventMessage.h"

namespace carrom {

void GameCycleController::SetSounds(std::shared_ptr<const AudioModel> foulSound,
                                    std::shared_ptr<const AudioModel> winSound,
                                    std::shared_ptr<const AudioModel> loseSound) {
    _foulSound = std::move(foulSound);
    _winSound = std::move(winSound);
    _loseSound = std::move(loseSound);
}

void GameCycleController::Initialize(eng::CancellationToken cancellationToken) {
    _sceneCts = eng::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    // The gameplay source hangs below the scene source: cancelling the scene stops both, while
    // cancelling gameplay leaves the scene token live for the closing messages.
    _gameplayCts = eng::CancellationTokenSource::CreateLinkedTokenSource({_sceneCts->Token()});
    // Made here rather than by the wait, so a result that comes before anyone waits is kept.
    _gameTaskSource.emplace();
    // Dropping the old subscription first keeps a repeated Initialize from handling one leave
    // twice.
    _opponentLeaveSubscription.Dispose();
    if (_communicator)
        _opponentLeaveSubscription =
            _communicator->OnOpponentLeave().Subscribe([this] { eng::Forget(OpponentLeaveHandler()); });
}

eng::CancellationToken GameCycleController::GameplayToken() const {
    // Before Initialize there is no source, and a cancelled token makes callers stop at their
    // first check.
    return _gameplayCts ? _gameplayCts->Token() : eng::CancellationToken::Canceled();
}

eng::CancellationToken GameCycleController::SceneToken() const {
    return _sceneCts ? _sceneCts->Token() : eng::CancellationToken::Canceled();
}

CarromGameController& GameCycleController::Rules() const {
    // The rule set and the model are required, unlike the popups, sounds and animations, which are
    // skipped when null.
    if (!_gameController) throw std::logic_error("the match has no rule set");
    return *_gameController;
}

GameModel& GameCycleController::Model() const {
    if (!GameModel()) throw std::logic_error("the match has no game model");
    return *GameModel();
}

eng::Task<> GameCycleController::StartGameCycle() {
    eng::CancellationToken gameplay = GameplayToken();
    Model().StartTime = eng::Clock::LocalNow();
    co_await TaskExtensions::SafeAsync(Rules().ShowStartMessage(gameplay));
    if (gameplay.IsCancellationRequested()) co_return;
    eng::Forget(StartPlayerTurn(Model().CurrentPlayer()));
}

eng::Task<PlayerType> GameCycleController::WaitFinishGame() {
    // An existing source is kept, since it may already hold the result.
    if (!_gameTaskSource) _gameTaskSource.emplace();
    eng::Task<PlayerType> result = _gameTaskSource->Task();
    co_return co_await TaskExtensions::WithFastCancellationSafe(std::move(result), SceneToken(), PlayerType::None);
}

eng::Task<> GameCycleController::StartPlayerTurn(std::shared_ptr<PlayerModel> currentPlayer) {
    eng::CancellationToken gameplay = GameplayToken();
    if (!currentPlayer || !currentPlayer->Controller) throw std::logic_error("the turn's side is gone");
    // A weak handle may go empty while the side prepares, which is why it is tested again after
    // the wait.
    eng::Ref<PlayerController> side = currentPlayer->Controller;

    co_await side->PrepareTurnAsync(gameplay);
    if (gameplay.IsCancellationRequested() || !side) co_return;
    Rules().OnTurnStart();
    if (_turnTimerController && side->StrikerController())
        _turnTimerController->Setup(static_cast<float>(side->StrikerController()->Data().Time), gameplay);

    std::optional<TurnData> turnData = co_await side->WaitFinishTurnAsync(gameplay);
    // No turn data means no turn to judge, so the chain stops here without starting another.
    if (gameplay.IsCancellationRequested() || !turnData) co_return;
    eng::Forget(OnFinishPlayerTurn(std::move(currentPlayer), std::move(*turnData)));
}

eng::Task<> GameCycleController::OnFinishPlayerTurn(std::shared_ptr<PlayerModel> currentPlayer, TurnData turnData) {
    eng::CancellationToken gameplay = GameplayToken();
    // This runs for every finished turn, including one that timed out without a shot.
    Rules().OnStrikerReleased();
    if (_turnTimerController) _turnTimerController->Stop();
    currentPlayer->UpdateMissedShots(turnData.reason);

    if (_physicsFramePlayer)
        co_await TaskExtensions::SafeAsync(
            _physicsFramePlayer->WaitPlay(std::move(turnData.physicsFramesData), gameplay));
    if (gameplay.IsCancellationRequested()) co_return;

    TurnInfo turnInfo = Rules().GetTurnInfo();
    TrackShotAnalytics(currentPlayer->Type(), turnInfo);

    // The foul notice stays up alongside the piece animations; the next turn waits for it.
    eng::Task<> foulMessage = ShowFoulMessage(turnInfo, gameplay);
    // The early returns below would otherwise drop a foul notice that is still running. On those
    // paths the destructor hands the task to Forget, so it can finish by itself.
    struct ForgetOnEarlyExit {
        eng::Task<>& task;
        bool awaited = false;
        ~ForgetOnEarlyExit() {
            if (!awaited) eng::Forget(std::move(task));
        }
    } foulGuard{foulMessage};

    if (_pucksAnimator) co_await TaskExtensions::SafeAsync(_pucksAnimator->AnimateApply(gameplay));
    if (gameplay.IsCancellationRequested()) co_return;
    if (_pucksAnimator) co_await TaskExtensions::SafeAsync(_pucksAnimator->AnimateReturn(gameplay));
    if (gameplay.IsCancellationRequested()) co_return;

    // The rules book the turn before the event goes out, so bus listeners such as the opponent's
    // chat react to a turn already applied.
    Rules().ApplyTurn(turnInfo, gameplay);
    if (_gameplayEventBus) _gameplayEventBus->Post(ApplyTurnEvent(turnInfo, gameplay));
    // Only LooseTurn passes the turn on; KeepTurn and YouWin both leave the current side in place.
    const bool isSwitched = turnInfo.NextAction == AfterShotAction::LooseTurn;

    if (currentPlayer->Controller) co_await currentPlayer->Controller->HideAsync(isSwitched, gameplay);
    if (gameplay.IsCancellationRequested()) co_return;

    // Set before the await, because the task is moved from there and the guard must not forget it
    // a second time.
    foulGuard.awaited = true;
    co_await std::move(foulMessage);
    if (gameplay.IsCancellationRequested()) co_return;

    // The turn is closed for the side that played it before the switch changes who is current.
    Model().OnFinishTurn(currentPlayer);
    if (isSwitched) Model().SwitchCurrentPlayer();
    eng::Forget(TryFinishGame());
}

eng::Task<> GameCycleController::TryFinishGame() {
    std::shared_ptr<PlayerModel> winner = Rules().GetWinner();
    if (!winner) {
        // The current player is read after any switch, so this is the side that is due next.
        eng::Forget(StartPlayerTurn(Model().CurrentPlayer()));
        co_return;
    }
    // The closing runs on the scene token, so ending gameplay does not hold back the result.
    co_await FinishGameAsync(winner->Type(), SceneToken());
}

eng::Task<> GameCycleController::ShowFoulMessage(TurnInfo turnInfo, eng::CancellationToken ct) {
    if (turnInfo.FoulType == FoulType::None) co_return;
    // The sound needs no popup, so a foul is heard even where no notice can be shown.
    PlaySound(_foulSound);
    if (!_foulMessagePopup) co_return;
    // The local copy keeps the popup alive across the waits, even if the member is replaced
    // meanwhile.
    std::shared_ptr<IGameMessagePopup> popup = _foulMessagePopup;
    popup->Setup(_textConfig ? _textConfig->FoulTitle() : std::string(),
                 _textConfig ? _textConfig->GetFoulText(turnInfo.FoulType) : std::string(), GameMessageColor::Alert);
    popup->SetActive(true);
    co_await popup->ShowAsync();
    if (ct.IsCancellationRequested()) co_return;
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(this, MessageMilliseconds, ct));
    if (ct.IsCancellationRequested()) co_return;
    co_await popup->CloseAsync();
}

void GameCycleController::TrackShotAnalytics(PlayerType playerType, const TurnInfo& turnInfo) {
    // Only the human side's shots count towards events and statistics.
    if (playerType != PlayerType::Player) return;
    const bool isSuccess =
        turnInfo.NextAction == AfterShotAction::KeepTurn || turnInfo.NextAction == AfterShotAction::YouWin;
    if (isSuccess && _eventBus) {
        // Covering the queen and keeping the turn posts two messages, the queen's first and then
        // the ordinary pot; a lost turn posts neither but is still recorded as a miss.
        if (turnInfo.QueenState == QueenState::Covered) _eventBus->Post(PotAndCoverQueenEventMessage{});
        _eventBus->Post(PotPuckEventMessage{});
    }
    if (_userSaveFile) {
        _userSaveFile->Data().Stats.TrackShot(isSuccess);
        _userSaveFile->Save();
    }
}

eng::Task<> GameCycleController::FinishGameAsync(PlayerType playerWinnerType, eng::CancellationToken ct) {
    // Any winner other than Player gets the losing sound.
    PlaySound(playerWinnerType == PlayerType::Player ? _winSound : _loseSound);
    if (std::shared_ptr<IGameMessagePopup> popup = _winPopup) {
        popup->Setup(_textConfig ? _textConfig->GetWinnerText(playerWinnerType) : std::string(), std::string(),
                     GameMessageColor::Default);
        popup->SetActive(true);
        co_await popup->ShowAsync();
        if (ct.IsCancellationRequested()) co_return;
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(this, MessageMilliseconds, ct));
        if (ct.IsCancellationRequested()) co_return;
        co_await popup->CloseAsync();
    }
    if (ct.IsCancellationRequested()) co_return;
    // The result is set after the popup has closed, so whoever awaits WaitFinishGame goes on only
    // once the message is gone.
    if (_gameTaskSource) _gameTaskSource->TrySetResult(playerWinnerType);
}

eng::Task<> GameCycleController::OpponentLeaveHandler() {
    eng::CancellationToken scene = SceneToken();
    // Once the match is over or the scene is going, a leaving opponent changes nothing.
    if (scene.IsCancellationRequested() || GameplayToken().IsCancellationRequested()) co_return;
    // Stops the running turn at its next check, and also makes a second leave event return at the
    // test above.
    _gameplayCts->Cancel();
    if (_popupController) co_await TaskExtensions::SafeAsync(_popupController->ShowGameLeaveOpponentPopupAsync(scene));
    if (scene.IsCancellationRequested()) co_return;
    // The scene token is passed because the gameplay token has just been cancelled and would end
    // the closing at once.
    co_await FinishGameAsync(PlayerType::Player, scene);
}

void GameCycleController::PlaySound(const std::shared_ptr<const AudioModel>& sound) {
    if (!sound) return;
    // Without a controller of its own the match plays through the project's one, as every part does.
    if (_soundController)
        _soundController->Play(*sound, 1.0f);
    else
        SoundManager::Play(*sound, 1.0f);
}

void GameCycleController::OnDestroyed() {
    _opponentLeaveSubscription.Dispose();
    // The linked gameplay token falls with it, and a pending WaitFinishGame ends with None.
    if (_sceneCts) _sceneCts->Cancel();
}

}  // namespace carrom
