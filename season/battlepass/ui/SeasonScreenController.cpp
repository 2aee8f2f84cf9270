/*
 * Runs the season screen from open to close. ShowAsync rebuilds the list through Refill, starts
 * per-frame watches on points and season end, scrolls to the last stage shown, then lets
 * UnlockLevelsAsync play the stages reached since. Two levels drive this: the current level is
 * what the player has seen unlocked, the unlocked level is what the points have reached. Each
 * refill makes a new cancellation source, and Clear or HideAsync cancels it to stop work of that
 * visit. The engine outlives the visit and holds the lasting progress.
 */
#include "season/battlepass/ui/SeasonScreenController.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "season/battlepass/SeasonTitle.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "season/battlepass/ui/SeasonScreenClosedMessage.h"
#include "season/missions/ui/MissionsPopup.h"

namespace carrom {

void SeasonScreenController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack::Construct(resolver);
    Construct(resolver.Get<BattlePassEngine>(), resolver.TryGet<IMissionsSaveHandler>(), resolver.Get<IEventBus>());
    // These are optional and may stay null. A popup controller already set by the builder is kept;
    // the resolver is asked only when there is none.
    _skinInfo = resolver.TryGet<SkinInfo>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    if (!_popupController)
        if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
}

void SeasonScreenController::Construct(std::shared_ptr<BattlePassEngine> battlePassEngine,
                                       std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler,
                                       std::shared_ptr<IEventBus> eventBus) {
    _battlePassEngine = std::move(battlePassEngine);
    _missionsSaveHandler = std::move(missionsSaveHandler);
    _eventBus = std::move(eventBus);
    SetEventBus(_eventBus);
}

// Example with stages at 0, 100 and 250 points. At 130 points stage 1 is unlocked, so the result
// is 30 of 150. With stage 2, the last, unlocked, both values are 250 - 100 = 150 and the bar is
// full whatever the points. Before the first stage (unlocked below 0) the points count towards
// stages[0].
void SeasonScreenController::CalculateProgress(const std::vector<Stage>& stages, int unlocked, int points,
                                               int& currentProgress, int& targetPoints) {
    const int count = static_cast<int>(stages.size());
    if (count == 0 || unlocked < 0) {
        // The fallback target of 1 for an empty season gives callers a non-zero range.
        targetPoints = count > 0 ? stages[0].PointsToUnlock : 1;
        currentProgress = std::max(0, points);
        return;
    }
    // A level beyond the list is treated as the last stage, which keeps the indexing in bounds.
    const int u = std::min(unlocked, count - 1);
    if (u == count - 1) {
        targetPoints = currentProgress = u > 0 ? stages[u].PointsToUnlock - stages[u - 1].PointsToUnlock : 1;
        return;
    }
    targetPoints = stages[u + 1].PointsToUnlock - stages[u].PointsToUnlock;
    currentProgress = points - stages[u].PointsToUnlock;
}

void SeasonScreenController::ShowStageNumber() {
    auto* view = View();
    if (!view || !view->Get().stage) return;
    // The badge names the stage being worked towards, capped at the last index: with three stages,
    // levels 0, 1 and 2 show 1, 2 and 2. The cast matters, because an unsigned size of 0 minus 1
    // would wrap to a huge number.
    const bool top = _unlockedLevel >= static_cast<int>(_stages.size()) - 1;
    view->Get().stage->SetText(std::to_string(top ? _unlockedLevel : _unlockedLevel + 1));
}

void SeasonScreenController::ChangeProgress(int points) {
    // Read again on every change, since the new points may have crossed into the next stage.
    _unlockedLevel = _battlePassEngine->UnlockedLevel();
    int progress = 0, target = 1;
    CalculateProgress(_stages, _unlockedLevel, points, progress, target);
    auto* view = View();
    if (!view) return;
    if (auto* text = view->Get().progressText) text->SetText(std::to_string(progress) + "/" + std::to_string(target));
    if (auto* slider = view->Get().pointsSlider) {
        // The maximum is set first so that the value is applied to the new range, and is held at 1
        // or more in case two stages ask for equal points.
        slider->SetMaxValue(static_cast<float>(std::max(1, target)));
        slider->SetValue(static_cast<float>(progress));
    }
}

// The pass is offered while the season sells it: not owned, and not past the season's end.
void SeasonScreenController::OnRewardsChange() {
    if (auto* view = View(); view && view->Get().purchasePremiumButton)
        view->Get().purchasePremiumButton->GetObject().SetActive(_battlePassEngine->SellsPremium());
}

void SeasonScreenController::Refill() {
    // Must come first: it cancels the previous visit's token and destroys its rows before a new
    // token and new rows are made.
    Clear();
    // A claim whose reward the player's file took as the game ended is shown claimed.
    _battlePassEngine->SettleClaims();
    if (auto* popups = _popupController.Get()) eng::Forget(popups->PreloadPopup<PurchasePremiumPopup>());
    _cts = std::make_shared<eng::CancellationTokenSource>();
    eng::TimeSpan endsIn;
    bool waiting = false;
    const std::string title = _battlePassEngine->GetSeasonTitle(endsIn, waiting, true);
    _currentLevel = _battlePassEngine->CurrentLevel();
    _unlockedLevel = _battlePassEngine->UnlockedLevel();
    const auto* stages = _battlePassEngine->GetStages();
    // A copy, so the screen keeps working from one list until the next refill. A missing list
    // becomes an empty season.
    _stages = stages ? *stages : std::vector<Stage>{};
    ChangeProgress(_battlePassEngine->SeasonPoints().Value());
    ShowStageNumber();
    if (auto* view = View()) {
        const auto& parts = view->Get();
        // A pulse cut short by the last close leaves the badge mid-way.
        if (parts.stageHolder) parts.stageHolder->GetTransform().SetLocalScale({1, 1, 1});
        if (parts.seasonTitle) parts.seasonTitle->SetText(SeasonTitle::Shown(title));
        if (parts.timer) parts.timer->Setup(endsIn);
        if (parts.timeLeftContainer) parts.timeLeftContainer->SetActive(endsIn > eng::TimeSpan::Zero());
    }
    OnRewardsChange();
    _rewardsChange = _battlePassEngine->RewardsChange.Subscribe([this] { OnRewardsChange(); });
    // The level passed along is ignored; the unlock run reads it from the engine. Both
    // subscriptions are renewed here because Clear and HideAsync dispose them.
    _targetChange = _battlePassEngine->UnlockedLevelChange.Subscribe([this](int) { ChangeTargetLevel(); });
    auto* view = View();
    auto* content = view ? view->Get().contentTransform : nullptr;
    // Without a list or templates, the header is still filled and only the rows are left out.
    if (!content || !_stageTemplate || !_cellTemplate) return;
    for (int i = 0; i < static_cast<int>(_stages.size()); ++i) {
        auto* stage = _stageTemplate->Instantiate(content).GetComponent<StageController>();
        if (!stage) continue;
        // Rows start from the level already shown, not the unlocked one, so newly reached stages
        // still have their unlock to play.
        stage->Initialize(i, _currentLevel);
        // UnlockLevelsAsync uses a level as an index into this list, so its order must match
        // _stages.
        _stageControllers.emplace_back(stage);
        for (int track = 0; track < 2; ++track) {
            const bool isFree = track == 0;
            const auto& rewards = isFree ? _stages[i].FreeRewards : _stages[i].PremiumRewards;
            auto* parent = isFree ? stage->FreeContainer() : stage->PremiumContainer();
            for (int j = 0; j < static_cast<int>(rewards.size()) && parent; ++j)
                if (auto* cell = _cellTemplate->Instantiate(parent).GetComponent<SeasonRewardController>()) {
                    cell->SetSkinInfo(_skinInfo);
                    cell->SetRemoteGlobalConfig(_remoteGlobalConfig);
                    cell->Initialize(i, j, isFree, _battlePassEngine, _popupController.Get());
                }
        }
    }
}

void SeasonScreenController::ChangeTargetLevel() {
    auto* view = View();
    if (auto* badge = view ? view->Get().stageHolder : nullptr) {
        // A second level gained within the pulse restarts it from the badge's present scale. The
        // badge shrinks for 0.2 s, changes its number while smallest, then grows back until 0.4 s.
        // The number is read at that moment, from the level ChangeProgress last stored.
        _badgePulse.Kill();
        _scroll.Kill();
        auto& transform = badge->GetTransform();
        auto pulse = eng::Tweens::CreateSequence();
        pulse.Insert(0, eng::Tweens::Scale(transform, 0.2f, 0.2f));
        pulse.InsertCallback(0.2f, [this] { ShowStageNumber(); });
        pulse.Insert(0.2f, eng::Tweens::Scale(transform, 1.f, 0.2f));
        pulse.SetLink(eng::Ref<eng::SceneObject>(badge));
        _badgePulse = pulse;
    } else {
        ShowStageNumber();
    }
    // If a run is already going, the new one waits for it inside UnlockLevelsAsync, so the two
    // never animate at once.
    if (_cts) eng::Forget(UnlockLevelsAsync(_cts->Token()));
}

// Subscribed once when the screen is built, so Clear leaves this subscription alone and only
// OnDestroyed drops it.
void SeasonScreenController::ListenToTimer(TimerObject& timer) {
    _timerFinish = timer.onFinish.Subscribe([this] { OnTimerFinishListener(); });
}

// The season has ended under the open screen: as on the menu, it is shown ended, and from now on nothing
// of it is sold (the roll-over comes as the screen closes).
void SeasonScreenController::OnTimerFinishListener() {
    if (auto* view = View(); view && view->Get().timeLeftContainer) view->Get().timeLeftContainer->SetActive(false);
    // Both the countdown and the per-frame watch can report the end. The flag lets only the first
    // one through, so RewardsChange is raised once per visit.
    if (_endShown) return;
    _endShown = true;
    OnRewardsChange();
    _battlePassEngine->RewardsChange.Raise();
}

eng::Task<> SeasonScreenController::ShowAsync() {
    eng::Ref<SeasonScreenController> self(this);
    Refill();
    _pointsWatch = eng::WatchEachFrame(
        _battlePassEngine->SeasonPoints(), [this](const int& points) { ChangeProgress(points); },
        eng::LifetimeOwner(eng::Ref<eng::SceneObject>(&GetObject())));
    // The end is read from the season's own deadline (the countdown runs on the real-time clock only).
    _endShown = _battlePassEngine->IsSeasonOver();
    // A season already over at opening starts with the flag set, so this watch raises nothing for
    // it.
    _endWatch = eng::EveryFrame(
        eng::FramePhase::Update,
        [this] {
            if (!_endShown && _battlePassEngine->IsSeasonOver()) OnTimerFinishListener();
        },
        eng::LifetimeOwner(eng::Ref<eng::SceneObject>(&GetObject())));
    // Taken before the first wait: a later refill replaces _cts, and this run must stay tied to
    // the visit that started it.
    auto token = _cts->Token();
    co_await ScreenViewControllerBack::ShowAsync();
    if (!self) co_return;
    // Gives the rows just created a frame before the list is positioned.
    co_await eng::NextFrameAsync(eng::LifetimeOwner(self));
    if (!self) co_return;
    auto* view = View();
    if (auto* scroll = view ? view->Get().seasonScroll : nullptr) scroll->SetVerticalNormalizedPosition(1);
    _normalizedPosition = NormalizedPositionOf(_currentLevel);
    // The time grows with the distance, up to 3 s for the full list. With 11 stages and level 5
    // the position is 1 - 5/10 = 0.5, so the scroll takes 1.5 s.
    if (_normalizedPosition != 1) {
        // Not cancellable: a close meanwhile leaves the list where the scroll ends.
        eng::Task<> scrolled = ScrollListAsync(_normalizedPosition, (1 - _normalizedPosition) * 3, {});
        co_await std::move(scrolled);
        if (!self) co_return;
    }
    co_await UnlockLevelsAsync(token);
}

eng::Task<> SeasonScreenController::UnlockLevelsAsync(eng::CancellationToken token) {
    eng::Ref<SeasonScreenController> self(this);
    // Held by the run: the shown stage is saved even when the screen goes while a stage unlocks.
    const std::shared_ptr<BattlePassEngine> engine = _battlePassEngine;
    // Only one run plays at a time. Nothing is awaited between leaving this loop and setting the
    // flag, so of two waiting runs the second finds it set and keeps waiting.
    while (_isUnlocking) {
        co_await eng::NextFrameAsync(eng::LifetimeOwner(self));
        if (!self || token.IsCancellationRequested()) co_return;
    }
    auto block = [this](bool on) {
        if (auto* view = View(); view && view->Get().block) view->Get().block->SetActive(on);
    };
    const int count = static_cast<int>(_stageControllers.size());
    block(_battlePassEngine->CurrentLevel() < _battlePassEngine->UnlockedLevel());
    // With level 1 shown, 3 unlocked and 5 stages, the first pass has c = 1: stage 2 loses its
    // delimiter, the list scrolls to 1 - 2/4 = 0.5 and stage 2 unlocks. Stage 3 gets no delimiter
    // yet, because it is unlocked too; the line belongs above the first stage not reached.
    while (_battlePassEngine->CurrentLevel() < _battlePassEngine->UnlockedLevel()) {
        _isUnlocking = true;
        const int c = _battlePassEngine->CurrentLevel();
        if (token.IsCancellationRequested() || c + 1 >= count) break;
        co_await _stageControllers[c + 1]->HideDelimiter(token);
        // After each wait the screen may be gone, so `self` is tested before any member is
        // touched; the token is tested next, for a screen that was closed but still exists.
        if (!self) co_return;
        if (token.IsCancellationRequested()) break;
        _normalizedPosition = NormalizedPositionOf(c + 1);
        eng::Task<> scrolled = ScrollListAsync(_normalizedPosition, 0.5f, token);
        co_await std::move(scrolled);
        if (!self) co_return;
        if (token.IsCancellationRequested()) break;
        co_await _stageControllers[c + 1]->Unlock(token);
        // A stage whose unlock has begun counts as shown, also when the screen closes under it.
        if (self && !token.IsCancellationRequested() && c + 2 < count && engine->UnlockedLevel() == c + 1) {
            co_await _stageControllers[c + 2]->ShowDelimiter(token);
        }
        // Goes through the local `engine`, as the screen may no longer exist here. The comparison
        // avoids advancing twice if the level has moved on during the animation.
        if (engine->CurrentLevel() == c) engine->UpdateCurrentLevel();
        if (!self) co_return;
        if (token.IsCancellationRequested()) break;
    }
    _isUnlocking = false;
    block(false);
}

float SeasonScreenController::NormalizedPositionOf(int level) const {
    const int count = static_cast<int>(_stages.size());
    // Also avoids dividing by zero for a single stage. A level of -1 would give more than 1 and is
    // clamped to the top.
    if (count < 2) return 1;
    return std::clamp(1.f - float(level) / float(count - 1), 0.f, 1.f);
}

eng::Task<> SeasonScreenController::ScrollListAsync(float position, float seconds, eng::CancellationToken token) {
    auto* view = View();
    auto* scroll = view ? view->Get().seasonScroll : nullptr;
    if (!scroll) co_return;
    eng::Ref<eng::ScrollView> list(scroll);
    // One tween at a time may move the list. Its callbacks hold a reference to the list rather
    // than to the screen, and the link ties the tween to the list's object.
    _scroll.Kill();
    _scroll = eng::Tweens::To<float>([list] { return list ? list->VerticalNormalizedPosition() : 0.f; },
                                     [list](float v) {
                                         if (list) list->SetVerticalNormalizedPosition(v);
                                     },
                                     position, seconds)
                  .SetEase(eng::Ease::OutCubic);
    _scroll.SetLink(eng::Ref<eng::SceneObject>(&scroll->GetObject()));
    try {
        co_await _scroll.AwaitAsync(std::move(token));
    } catch (const eng::OperationCanceledException&) {
        // A close mid-scroll: the unlock run stops at its next check.
    }
}

void SeasonScreenController::Clear() {
    // Cancelled before the rows are destroyed, so a waiting unlock run finds its token cancelled
    // when it resumes.
    if (_cts) _cts->Cancel();
    _badgePulse.Kill();
    _scroll.Kill();
    _pointsWatch.Dispose();
    _endWatch.Dispose();
    _targetChange.Dispose();
    _rewardsChange.Dispose();
    for (auto& stage : _stageControllers)
        if (auto* s = stage.Get()) s->GetObject().Destroy();
    _stageControllers.clear();
}

eng::Task<> SeasonScreenController::HideAsync() {
    eng::Ref<SeasonScreenController> self(this);
    // Stopped before the closing animation, so no new stage starts to unlock during it. The rows
    // themselves stay until Clear, after the animation, so the list doesn't empty in view.
    if (_cts) _cts->Cancel();
    // The points watch of this visit ends here, so visits never pile up watches.
    _pointsWatch.Dispose();
    _endWatch.Dispose();
    _targetChange.Dispose();
    _rewardsChange.Dispose();
    co_await ScreenViewControllerBack::HideAsync();
    if (!self) co_return;
    Clear();
    // The season is set up again before the message is posted, so listeners that refresh on it
    // read the updated state.
    _battlePassEngine->SetUpSeason(false);
    if (_eventBus) _eventBus->Post(SeasonScreenClosedMessage{});
}

void SeasonScreenController::OnMissionsButtonListener() {
    auto* popups = _popupController.Get();
    // The missions handler is optional, so without it the button does nothing.
    if (!popups || !_missionsSaveHandler) return;
    eng::Forget(popups->ShowPopUpAsync<MissionsPopup, MissionsData>(_missionsSaveHandler->GetMissionsData(), {}));
}

void SeasonScreenController::OnPurchasePremiumButtonListener() {
    if (auto* popups = _popupController.Get()) eng::Forget(popups->ShowPopUpAsync<PurchasePremiumPopup>({}));
}

void SeasonScreenController::OnInfoButtonListener() {
    if (auto* popups = _popupController.Get()) eng::Forget(popups->ShowPopUpAsync<SeasonInfoPopup>({}));
}

void SeasonScreenController::OnDestroyed() {
    // Covers a screen destroyed while open, when HideAsync has not run.
    Clear();
    _timerFinish.Dispose();
    ScreenViewControllerBack::OnDestroyed();
}

}  // namespace carrom
