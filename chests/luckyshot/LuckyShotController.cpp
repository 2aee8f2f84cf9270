/*
 * Runs the lucky-shot scene in rounds: the play popup leads to a turn, whose recording is scored,
 * replayed and answered with a win or lose message before the next board is laid. OnFinishTurn
 * settles the shot ahead of the replay, so the later steps only present a result already decided.
 * Parts, services and board templates must be set before Initialize. The scene can go while a
 * coroutine is suspended, so the longer ones keep a Ref to the controller and test it, with the
 * token, after their waits.
 */
#include "chests/luckyshot/LuckyShotController.h"

#include <utility>

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/CarromAnalytics.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/PlayerController.h"
#include "match/striker/StrikerController.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/TableController.h"
#include "match/ui/GameMessagePopup.h"
#include "menus/notifications/CarromNotificator.h"
#include "season/events/PlayLuckyShotEventMessage.h"

namespace carrom::luckyshot {

void LuckyShotController::Construct(eng::Resolver& resolver) {
    // Fills empty slots only, so services given earlier through SetServices win over the
    // resolver's. Initialize rejects a missing config, info or save; the notificator and the event
    // bus may stay null and are tested before use.
    if (!_config) _config = resolver.TryGet<LuckyShotConfig>();
    if (!_info) _info = resolver.TryGet<LuckyShotInfo>();
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_notificator) _notificator = resolver.TryGet<CarromNotificator>();
    if (!_eventBus) _eventBus = resolver.TryGet<IEventBus>();
}

void LuckyShotController::SetParts(const Parts& parts) {
    _view = parts.view;
    _playerController = parts.playerController;
    _strikerController = parts.strikerController;
    _purchaseController = parts.purchaseController;
    _rewardController = parts.rewardController;
    _tableController = parts.tableController;
    _physicsFramePlayer = parts.physicsFramePlayer;
}

void LuckyShotController::SetServices(std::shared_ptr<LuckyShotConfig> config, std::shared_ptr<LuckyShotInfo> info,
                                      std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<IEventBus> eventBus) {
    // A null argument keeps the service already held, so a caller can replace just some of them.
    if (config) _config = std::move(config);
    if (info) _info = std::move(info);
    if (userSaveFile) _userSaveFile = std::move(userSaveFile);
    if (eventBus) _eventBus = std::move(eventBus);
}

DateTimeSave& LuckyShotController::DateTime() const {
    // Refers into the save's own data, so a write through it changes the save. Needs _userSaveFile
    // to be set.
    return _userSaveFile->Data().freeLuckyShotDate;
}

void LuckyShotController::Initialize() {
    if (!_info || !_config || !_userSaveFile) throw std::logic_error("The lucky shot has no configuration or save");
    LuckyShotView* view = _view.Get();
    if (!view) throw std::logic_error("The lucky shot has no view");
    view->Initialize(*_info);
    if (_eventBus) _eventBus->Post(AddBackButtonActorMessage(*this));
    UpdateInfoUI();
    if (auto* play = view->PlayButton(); play && play->Button()) {
        // The listener captures this, so its id is kept for OnDestroyed to remove it. The button
        // starts hidden because the popup comes first; a cancelled popup or a failed purchase
        // brings it out.
        _playListener = play->Button()->OnClick().AddListener([this] { PlayButtonHandler(); });
        play->GetObject().SetActive(false);
    }
    if (auto* player = _playerController.Get())
        player->Initialize(std::make_shared<ProfileData>(_userSaveFile->Data().profile));
    InitializeArrangement();
}

void LuckyShotController::UpdateInfoUI() {
    LuckyShotView* view = _view.Get();
    if (!view) return;
    if (auto* rewards = view->TopRewardPanel()) rewards->Setup(_info->GetRewardConfig());
    if (auto* play = view->PlayButton()) play->Setup(*_info);
    view->ModeTransition(_info->IsPremium(), true);
    // Both popups are refreshed, as the status decides only later which of them is shown.
    for (PlayPopup* popup : {view->PlayPopup(), view->PremiumPlayPopup()})
        if (popup && popup->PlayButton()) popup->PlayButton()->Setup(*_info);
    if (auto* purchases = _purchaseController.Get()) purchases->UpdateUI(*_info);
}

// The pointer goes into the shared template list and is good only while that list lives. Null when
// no list is set or no key matches.
const eng::Template* LuckyShotController::FindTemplate(const std::string& name) const {
    if (!_templates) return nullptr;
    for (const auto& board : *_templates)
        if (board.Key() == name) return &board;
    return nullptr;
}

void LuckyShotController::InitializeArrangement() {
    TableController* table = _tableController.Get();
    if (!table) return;
    // The board follows the number of shots played, so a repeated call without a shot in between
    // lays the same board. With 3 boards and 4 shots played, the one at index 1 is laid.
    const std::string name = _config->GetArrangement(_userSaveFile->Data().luckyShotsPlayed);
    const eng::Template* board = FindTemplate(name);
    // Throwing before SetupArrangement leaves the table and _arrangement as they were.
    if (!board) throw std::logic_error("The lucky shot has no board named \"" + name + "\"");
    table->SetupArrangement(*board);
    eng::SceneObject* instance = table->ArrangementInstance();
    // Becomes null when the new instance has no Arrangement component; ShowElements, GetHitZone
    // and ResetAnimation test for that.
    _arrangement = instance ? instance->GetComponent<Arrangement>() : nullptr;
    if (auto* arrangement = _arrangement.Get()) arrangement->Initialize();
}

eng::Task<> LuckyShotController::ShowElements(eng::CancellationToken ct) {
    StrikerController* striker = _strikerController.Get();
    Arrangement* arrangement = _arrangement.Get();
    if (!striker || !arrangement) co_return;
    eng::Task<> place = striker->PlaceStrikerAsync(arrangement->StrikerPosition(), ct);
    co_await TaskExtensions::SafeAsync(std::move(place));
}

eng::Task<> LuckyShotController::ShowPlayPopup(eng::CancellationToken ct) {
    LuckyShotView* view = _view.Get();
    if (!view) co_return;
    // Every status but AvailableFree takes the premium popup, NotAvailable included: playing from
    // there leads to the purchase in PlayButtonHandlerAsync.
    PlayPopup* popup = _info->Status() == LuckyShotStatus::AvailableFree ? view->PlayPopup() : view->PremiumPlayPopup();
    if (!popup) co_return;
    co_await ShowPlayPopup(*popup, ct);
}

eng::Task<> LuckyShotController::ShowPlayPopup(PlayPopup& popup, eng::CancellationToken ct) {
    eng::Ref<LuckyShotController> self(this);
    eng::Ref<PlayPopup> shown(&popup);
    popup.Setup(*_info);
    eng::Task<> show = popup.ShowAsync(ct);
    co_await TaskExtensions::SafeAsync(std::move(show));
    // The popup has its own Ref because it can be destroyed while its opening is awaited, and the
    // next wait is called on it.
    if (ct.IsCancellationRequested() || !self || !shown) co_return;
    // The result is stored once the popup has closed.
    PopupResult result = co_await shown->WaitResultAsync(ct);
    if (ct.IsCancellationRequested() || !self) co_return;
    if (result == PopupResult::Cancel) {
        // The player starts later, from the board's play button.
        if (auto* play = _view ? _view->PlayButton() : nullptr) play->GetObject().SetActive(true);
        co_return;
    }
    // Any result but Cancel counts as a press on play and takes the same path as the board's
    // button, where the status is read afresh.
    PlayButtonHandler();
}

void LuckyShotController::PlayButtonHandler() {
    eng::Forget(PlayButtonHandlerAsync());
}

eng::Task<> LuckyShotController::PlayButtonHandlerAsync() {
    eng::Ref<LuckyShotController> self(this);
    auto* play = _view ? _view->PlayButton() : nullptr;
    // Hidden before the first wait, so that it can't be pressed again while a purchase or a shot
    // is under way.
    if (play) play->GetObject().SetActive(false);
    eng::CancellationToken ct = _destroyed.Token();
    if (_info->Status() != LuckyShotStatus::NotAvailable) {
        eng::Forget(StartGameCycle(ct));
        co_return;
    }
    PurchaseController* purchases = _purchaseController.Get();
    // Stays a failure when there is no purchase controller, so that case also just brings the
    // button back.
    PurchaseStatus status = PurchaseStatus::FailBillingUnavailable;
    if (purchases) status = co_await purchases->PurchaseShots();
    if (!self || ct.IsCancellationRequested()) co_return;
    if (status != PurchaseStatus::Success) {
        if (auto* button = _view ? _view->PlayButton() : nullptr) button->GetObject().SetActive(true);
        co_return;
    }
    UpdateInfoUI();
    InitializeArrangement();  // the same board: no shot was played
    // Comes after InitializeArrangement because the striker's place is read from the new board
    // instance. A bought shot isn't played at once: the popup asks again.
    co_await ResetAnimation();
    if (!self || ct.IsCancellationRequested()) co_return;
    eng::Forget(ShowPlayPopup(ct));
}

eng::Task<> LuckyShotController::StartGameCycle(eng::CancellationToken ct) {
    eng::Ref<LuckyShotController> self(this);
    PlayerController* player = _playerController.Get();
    if (!player || !player->StrikerController() || _cycleRunning) co_return;
    _cycleRunning = true;
    // Clears the flag on the early returns as well. It holds a Ref because the controller may be
    // gone when the coroutine ends.
    struct Running {
        eng::Ref<LuckyShotController> owner;
        ~Running() {
            if (auto* o = owner.Get()) o->_cycleRunning = false;
        }
    } running{self};

    player->StrikerController()->OnStartTurn(ct);
    // A wait that ends without a turn leaves before OnFinishTurn, so no shot is spent.
    std::optional<TurnData> turn = co_await player->WaitFinishTurnAsync(ct);
    if (ct.IsCancellationRequested() || !self || !turn) co_return;
    // Decided by the recording before it is shown: the replay only shows it.
    eng::Ref<ZoneCircleView> hit(GetHitZone(turn->physicsFramesData));
    std::optional<RewardData> reward = OnFinishTurn(hit.Get());

    SetBackButtonShown(false);
    // Without a replay player the result follows straight away.
    if (auto* replay = _physicsFramePlayer.Get()) {
        eng::Task<> played = replay->WaitPlay(turn->physicsFramesData, ct);
        co_await std::move(played);
    }
    if (ct.IsCancellationRequested() || !self) co_return;
    SetBackButtonShown(true);

    co_await ShowResultAsync(reward, hit.Get(), ct);
    if (ct.IsCancellationRequested() || !self) co_return;

    InitializeArrangement();  // the next board: one more shot has been played
    co_await ResetAnimation();
    if (ct.IsCancellationRequested() || !self) co_return;
    // Runs before the popup opens, so the panels and buttons show what is left after the shot just
    // spent.
    UpdateInfoUI();
    // Cleared here and not left to Running: the popup's answer can start the next cycle from
    // inside the wait below, and StartGameCycle refuses to start while the flag is set.
    _cycleRunning = false;
    co_await ShowPlayPopup(ct);
}

std::optional<RewardData> LuckyShotController::OnFinishTurn(ZoneCircleView* hitZone) {
    // A miss is played too, as ZoneType::None, so it goes through the same write as a hit.
    const LuckyShotInfo::PlayedShot shot = _info->PlayShot(hitZone ? hitZone->ZoneType() : ZoneType::None);
    // Only a free shot sets the notification. The date is read after PlayShot, so any change that
    // made to it is included.
    if (shot.status == LuckyShotStatus::AvailableFree && _notificator)
        _notificator->SetupLuckyShot(DateTime().Value());
    // A plain miss gives no warning, nor does a call with no shot available; only a ring hit with
    // a valid shot and no reward does.
    if (hitZone && shot.status != LuckyShotStatus::NotAvailable && !shot.reward)
        eng::EngineLog::Warning("The lucky-shot table pays nothing for the ring " +
                                std::to_string(static_cast<int>(hitZone->ZoneType())) + "; the shot counts as a miss");
    // Remembered until WinState hands it to the popup or ShowHeldReward shows it.
    if (shot.reward) _heldReward = shot.reward->currencyReward;
    return shot.reward;
}

ZoneCircleView* LuckyShotController::GetHitZone(const PhysicsFramesData& recording) const {
    Arrangement* arrangement = _arrangement.Get();
    PuckView* gold = arrangement ? arrangement->GoldPuck() : nullptr;
    // Null reads as a miss to the callers, so a board without a target or gold puck pays nothing.
    if (!arrangement || !arrangement->TargetView() || !gold) return nullptr;
    // The replay puts the piece where its last recorded frame has it.
    const std::string& id = gold->GetObject().Name();
    // Searched from the end because the last frames need not list the gold puck: if frame 60 of
    // 100 is the last to hold it, its place there counts.
    for (auto frame = recording.frames.rbegin(); frame != recording.frames.rend(); ++frame)
        for (const PuckPhysicsData& body : frame->pucks)
            if (body.id == id) return arrangement->TargetView()->GetHitZone({body.x, body.y, 0});
    // The recording never mentions the gold puck, so its present place on the table decides.
    return arrangement->TargetView()->GetHitZone(gold->GetTransform().Position());
}

void LuckyShotController::ShowHeldReward() {
    if (!_heldReward || !_userSaveFile) return;
    // Emptied before the amount is shown, so a second call finds nothing and the balance is raised
    // once.
    const CurrencyData held = *std::exchange(_heldReward, std::nullopt);
    _userSaveFile->ShowPending(held.type, held.value);
}

eng::Task<> LuckyShotController::ShowResultAsync(std::optional<RewardData> reward, ZoneCircleView* hitZone,
                                                 eng::CancellationToken ct) {
    if (_eventBus) _eventBus->Post(PlayLuckyShotEventMessage());
    // Both are needed: a ring that pays nothing ends in LoseState like a miss.
    if (reward && hitZone)
        co_await WinState(*reward, *hitZone, ct);
    else
        co_await LoseState(ct);
}

eng::Task<> LuckyShotController::WinState(const RewardData& reward, ZoneCircleView& hitZone,
                                          eng::CancellationToken ct) {
    // The reward lives in the frame of ShowResultAsync, which waits for this coroutine; the ring
    // belongs to the scene and may go during the fade, hence its own Ref.
    eng::Ref<LuckyShotController> self(this);
    eng::Ref<ZoneCircleView> ring(&hitZone);
    if (Arrangement* arrangement = _arrangement.Get(); arrangement && arrangement->TargetView()) {
        eng::Sequence fade = arrangement->TargetView()->HideAllExcept(&hitZone);
        eng::Task<> faded = fade.AwaitAsync(ct);
        co_await std::move(faded);
    }
    if (ct.IsCancellationRequested() || !self) co_return;
    // A ring that has gone costs only the blink; the reward is still shown.
    if (ring) {
        eng::Sequence blink = ring->HighlightTween();
        eng::Task<> blinked = blink.AwaitAsync(ct);
        co_await std::move(blinked);
    }
    if (ct.IsCancellationRequested() || !self) co_return;
    eng::Task<> pause = eng::DelayAsync(WinPauseMilliseconds, ct);
    co_await TaskExtensions::SafeAsync(std::move(pause));
    if (ct.IsCancellationRequested() || !self) co_return;
    co_await ShowResultPopup(true, ct);
    if (ct.IsCancellationRequested() || !self) co_return;
    // Reported after the last of the cancellation checks, so a win cut short earlier sends no
    // report, though its gems are already saved.
    const UserStats& stats = _userSaveFile->Data().Stats;
    CarromAnalytics::ReportWinLuckyShot(static_cast<int>(reward.zoneType), reward.currencyReward, stats);
    CarromAnalytics::ReportEarnVirtualCurrency("LuckyShot", reward.currencyReward.type, reward.currencyReward.value,
                                               stats);
    if (auto* rewards = _rewardController.Get()) {
        // Cleared before the wait, so that OnDestroyed doesn't show the same amount again if the
        // scene goes while the popup is open.
        _heldReward.reset();  // the popup shows it
        co_await rewards->ShowHeldBackRewardAsync(reward.currencyReward);
    } else {
        ShowHeldReward();
    }
}

eng::Task<> LuckyShotController::LoseState(eng::CancellationToken ct) {
    // Reported before the popup, unlike a win, so a loss counts even when the message is cut
    // short.
    CarromAnalytics::ReportLooseLuckyShot(_userSaveFile->Data().Stats);
    co_await ShowResultPopup(false, ct);
}

eng::Task<> LuckyShotController::ShowResultPopup(bool isWin, eng::CancellationToken ct) {
    eng::Ref<GameMessagePopup> popup(_view ? _view->ResultPopup() : nullptr);
    if (!popup) co_return;
    popup->Setup(_config->GetResultText(isWin), "", GameMessageColor::Default);
    popup->SetActive(true);
    eng::Task<> show = popup->ShowAsync();
    co_await TaskExtensions::SafeAsync(std::move(show));
    if (ct.IsCancellationRequested() || !popup) co_return;
    // The time starts once the opening has finished, so the message stands for 2000 ms between its
    // opening and closing animations. A cancelled wait returns without closing it.
    eng::Task<> shownFor = eng::DelayAsync(ResultPopupMilliseconds, ct);
    co_await TaskExtensions::SafeAsync(std::move(shownFor));
    if (ct.IsCancellationRequested() || !popup) co_return;
    eng::Task<> close = popup->CloseAsync();
    co_await TaskExtensions::SafeAsync(std::move(close));
}

eng::Task<> LuckyShotController::ResetAnimation() {
    Arrangement* arrangement = _arrangement.Get();
    TableController* table = _tableController.Get();
    if (!arrangement || !table) co_return;
    // WinState leaves the other rings hidden, so they are brought back before the table is reset.
    if (auto* target = arrangement->TargetView()) target->ShowAll();
    eng::Sequence reset = table->AnimateResetTable(arrangement->StrikerPosition());
    // Takes no token, so callers test theirs, and the controller, afterwards.
    co_await reset;
}

void LuckyShotController::SetBackButtonShown(bool shown) {
    // DoOnBackButton reads this same active state, so hiding the button turns off the back key
    // too.
    if (auto* back = _view ? _view->BackButton() : nullptr) back->GetObject().SetActive(shown);
}

void LuckyShotController::DoOnBackButton() {
    // Kept on the stack for the scene's life: while the shot plays there is no way back, as on screen.
    if (auto* back = _view ? _view->BackButton() : nullptr; back && back->GetObject().ActiveInHierarchy())
        back->OnClick().Invoke();
}

void LuckyShotController::OnDestroyed() {
    // Comes before the cancel, as a cancelled WinState returns without showing the amount.
    ShowHeldReward();
    _destroyed.Cancel();
    // The message that added this actor passed a reference to the controller, so it is withdrawn
    // before the object goes.
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
    if (auto* play = _view ? _view->PlayButton() : nullptr; play && play->Button() && _playListener)
        play->Button()->OnClick().RemoveListener(_playListener);
}

}  // namespace carrom::luckyshot
