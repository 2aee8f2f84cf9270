/*
 * Joins the mission slots, the chest and the balances to the missions' handler. Clicks become
 * messages on the event bus or open other popups; afterwards the handler's data is read again and
 * the views animate to it. Collecting relies on Post having changed that data by the time it
 * returns. The balances are redrawn each frame as the saved value less _coinsHeldBack and
 * _gemsHeldBack, so a reward that is already saved can still be seen counting up.
 */
#include "season/missions/ui/MissionsPopup.h"

#include "chests/popup/ChestPopup.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/tasks/Frames.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/sound/SoundManager.h"
#include "season/missions/CollectChestRewardMessage.h"
#include "season/missions/CollectMissionRewardMessage.h"
#include "season/missions/OpenMissionWithAdMessage.h"
#include "season/missions/ProgressChangedMessage.h"
#include "season/missions/ui/ReplaceMissionPopup.h"

namespace carrom {

void MissionsPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    Construct(resolver.Get<IMissionsSaveHandler>(), resolver.Get<UserSaveFile>(), resolver.Get<IRewardAdsService>());
    if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
    _chestEngine = resolver.TryGet<ChestEngine>();
    // Hours become minutes, so 8 hours give 480; a negative setting counts as 0.
    if (auto config = resolver.TryGet<RemoteGlobalConfig>())
        _regainMinutes = std::max(0, config->Data().MissionsConfig.HoursRegainPeriod) * 60;
}

void MissionsPopup::Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler,
                              std::shared_ptr<UserSaveFile> userSaveFile,
                              std::shared_ptr<IRewardAdsService> adsService) {
    _missionsSaveHandler = std::move(missionsSaveHandler);
    _userSaveFile = std::move(userSaveFile);
    _adsService = std::move(adsService);
    // The token check keeps a second call from subscribing twice.
    if (EventBus() && !_progressToken)
        _progressToken =
            EventBus()->Subscribe<ProgressChangedMessage>([this](const ProgressChangedMessage& m) { SetProgress(m); });
}

// The order of containers sets the order in which the titles slide in, while clicks are matched by
// each view's Index(). Subscriptions pile up with each call, so it is to be called once.
void MissionsPopup::SetParts(std::vector<MissionContainerView*> containers, PrizeContainerView* chestContainer,
                             BalancePanel* balancePanel) {
    _containers.clear();
    for (auto* container : containers) _containers.emplace_back(container);
    _chestContainer = chestContainer;
    _balancePanel = balancePanel;
    // Templates set their parts after the creation hook: the wiring follows the parts.
    if (auto* chest = _chestContainer.Get())
        _subscriptions.push_back(
            chest->OnCollectChestButtonClicked.Subscribe([this] { eng::Forget(OnCollectChestAsync()); }));
    for (auto& ref : _containers) {
        auto* view = ref.Get();
        if (!view) continue;
        _subscriptions.push_back(view->OnCollectRewardButtonClicked.Subscribe([this](int i) { OnCollectReward(i); }));
        _subscriptions.push_back(view->OnNextMissionButtonClicked.Subscribe([this](int i) { OnNextMission(i); }));
        _subscriptions.push_back(view->OnTimerEnded.Subscribe([this] { OnTimerEnded(); }));
        _subscriptions.push_back(
            view->OnReloadButtonClickedEvent.Subscribe([this](int i) { eng::Forget(ReloadMissionAsync(i)); }));
    }
}

void MissionsPopup::OnCreated() {
    PopupView::OnCreated();
    // The balances follow the saved values, less what a running count-up still holds back.
    _subscriptions.push_back(eng::EveryFrame(
        eng::FramePhase::Update, [this] { ShowBalances(); },
        eng::LifetimeOwner(eng::Ref<eng::SceneObject>(&GetObject()))));
}

// The subscriptions and the count-up both call back into this object through a raw pointer, so
// they end before the base is torn down.
void MissionsPopup::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
    if (EventBus() && _progressToken) EventBus()->Unsubscribe<ProgressChangedMessage>(_progressToken);
    _collection.Kill();
    PopupView::OnDestroyed();
}

// With 150 coins saved and 50 held back the panel shows 100, then climbs to 150 as the held-back
// amount falls to 0.
void MissionsPopup::ShowBalances() {
    auto* panel = _balancePanel.Get();
    if (!panel || !_userSaveFile) return;
    const UserData& user = _userSaveFile->Data();
    if (auto* coins = panel->GetView(CurrencyType::Coins)) coins->SetText(user.coinsAmount.Value() - _coinsHeldBack);
    if (auto* gems = panel->GetView(CurrencyType::Gems)) gems->SetText(user.gemsAmount.Value() - _gemsHeldBack);
}

void MissionsPopup::Initialize(const MissionsData&) {
    // The slots show the handler's own state, which the copy handed in was taken from.
    if (!_missionsSaveHandler) return;
    MissionsData& data = _missionsSaveHandler->GetMissionsData();
    ShowBalances();
    if (auto* chest = _chestContainer.Get()) chest->Initialize(data.Chest);
    for (auto& ref : _containers)
        if (auto* view = ref.Get()) {
            // The period goes in before Initialize, which passes it on to the waiting section's
            // bar.
            view->SetRegainPeriod(_regainMinutes);
            view->Initialize(data);
            view->SetCollectButtonActiveState(data.Chest);
        }
}

eng::Task<> MissionsPopup::ShowAsync() {
    eng::Ref<MissionsPopup> self(this);
    co_await WindowView::ShowAsync();
    if (!self) co_return;
    eng::Task<> titles = SlideTitlesAsync();
    co_await std::move(titles);
}

// Slots 2, 1 and 0 at 0.1 s, 0.2 s and 0.3 s, each heading from where its slot put it.
eng::Task<> MissionsPopup::SlideTitlesAsync() {
    auto sequence = eng::Tweens::CreateSequence();
    // The slots keep their titles hidden after a redraw, so they are switched on here, still at
    // their start position.
    for (auto& ref : _containers)
        if (auto* view = ref.Get(); view && view->Title()) view->Title()->SetActive(true);
    for (int position = 2; position >= 0; --position) {
        const float at = 0.1f * float(3 - position);
        // The sound is queued before the slot is looked up, so its three beats do not depend on
        // how many slots there are.
        if (auto sound = _showMissionTitleSound)
            sequence.InsertCallback(at, [sound] { SoundManager::Play(*sound, 1); });
        if (position >= static_cast<int>(_containers.size())) continue;
        // HeaderStartOffset is the local x at which the title's slide ends.
        if (auto* view = _containers[position].Get(); view && view->TitleTransform())
            sequence.Insert(at, eng::Tweens::LocalMoveX(*view->TitleTransform(), HeaderStartOffset, HeaderMoveTime));
    }
    sequence.AppendInterval(0);
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    co_await sequence.AwaitAsync();
}

// Each slot runs its own bar, and the tasks read the data again after their wait. The message must
// therefore point at lasting state, not at a temporary. The cast only fits the parameter type:
// SetProgressAsync does not write to the data.
void MissionsPopup::SetProgress(const ProgressChangedMessage& message) {
    // The handler posts while it walks its slots: its state is read as it stands, never refreshed here.
    if (!message.MissionsData) return;
    auto* data = const_cast<MissionsData*>(message.MissionsData);
    for (auto& ref : _containers)
        if (auto* view = ref.Get()) eng::Forget(view->SetProgressAsync(*data));
}

// The reward and the slot's number are copied before the post, because the handler changes that
// same slot in place and a reference would then show the next mission.
void MissionsPopup::OnCollectReward(int index) {
    MissionsData& before = _missionsSaveHandler->GetMissionsData();
    if (index < 0 || index >= static_cast<int>(before.Missions.size())) return;
    const MissionContainerData& slot = before.Missions[index];
    if (!slot.IsAvailable || !slot.IsCompleted()) return;
    const Reward reward = slot.Mission.MissionParams.Reward;
    const int64_t number = slot.Number;
    // The missions' owner pays and saves it, each file once (see MissionsSaveHandler); the count-up on
    // screen only shows it arriving. Collected, the slot is closed or holds its next mission.
    EventBus()->Post(CollectMissionRewardMessage{index});
    const MissionContainerData& after = before.Missions[index];
    // The same number on a slot that is still available means that nothing was collected, so no
    // count-up may start.
    if (after.IsAvailable && after.Number == number) return;
    // Held back in the same call as the post, before the next frame's ShowBalances, so the panel
    // does not jump to the full amount.
    _coinsHeldBack += std::max(0, reward.Coins);
    _gemsHeldBack += std::max(0, reward.Gems);
    eng::Forget(CollectionAsync(index, reward));
}

// The balances, the chest's bar and its count all start after CollectionDelay and run for
// CollectionDuration, with the coin sound lasting just as long.
void MissionsPopup::StartCurrencyCollection(const Reward& reward, const ChestContainerData& chest) {
    _collection.Complete();
    const float d = CollectionDelay, t = CollectionDuration;
    auto sequence = eng::Tweens::CreateSequence();
    const int coins = std::max(0, reward.Coins), gems = std::max(0, reward.Gems);
    if (auto sound = _coinsSound) {
        sequence.InsertCallback(d, [sound] { SoundManager::Play(*sound, 1); });
        sequence.InsertCallback(d + t, [sound] { SoundManager::Stop(*sound); });
    }
    // The held-back amounts fall to what later collections still hold back.
    sequence.Insert(d, eng::Tweens::To<int>([this] { return _coinsHeldBack; }, [this](int v) { _coinsHeldBack = v; },
                                            _coinsHeldBack - coins, t));
    sequence.Insert(d, eng::Tweens::To<int>([this] { return _gemsHeldBack; }, [this](int v) { _gemsHeldBack = v; },
                                            _gemsHeldBack - gems, t));
    // The chest's data already includes the new points, so the bar and the count run to it from
    // what is on screen: 30 of 40 points ends at 0.75, and a chest that needs 0 points shows an
    // empty bar.
    if (auto* view = _chestContainer.Get()) {
        eng::Ref<PrizeContainerView> chestView(view);
        const int points = chest.ChestData.PointsToUnlock;
        if (auto* slider = view->Slider()) {
            eng::Ref<eng::Slider> bar(slider);
            sequence.Insert(d, eng::Tweens::To<float>([bar] { return bar ? bar->Value() : 0.f; },
                                                      [bar](float v) {
                                                          if (bar) bar->SetValue(v);
                                                      },
                                                      points > 0 ? float(chest.CurrentCount) / float(points) : 0.f, t));
        }
        sequence.Insert(d,
                        eng::Tweens::To<int>([chestView] { return chestView ? chestView->PreviousCount().Value() : 0; },
                                             [chestView](int v) {
                                                 if (chestView) chestView->PreviousCount().SetValue(v);
                                             },
                                             chest.CurrentCount, t));
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    // Kept so that the next collection can complete it and OnDestroyed can kill it.
    _collection = sequence;
}

// Plays a collection that is already paid: the buttons are blocked, the balances start counting,
// the points fly, the chest updates and the slot changes its mission. The reward is taken by value
// because the coroutine outlives the caller's copy.
eng::Task<> MissionsPopup::CollectionAsync(int index, Reward reward) {
    eng::Ref<MissionsPopup> self(this);
    for (auto& ref : _containers)
        if (auto* view = ref.Get()) view->DeactivateButton();
    MissionsData& data = _missionsSaveHandler->GetMissionsData();
    StartCurrencyCollection(reward, data.Chest);
    MissionContainerView* collected = nullptr;
    for (auto& ref : _containers)
        if (auto* view = ref.Get(); view && view->Index() == index) collected = view;
    if (collected) {
        // The mission points reach the chest before the chest may show itself full.
        eng::Task<> flight = collected->ShowRewardCollectionAsync();
        co_await std::move(flight);
        if (!self) co_return;
    }
    if (auto* chest = _chestContainer.Get()) {
        co_await chest->ShowCollectButtonAsync(data.Chest);
        if (!self) co_return;
    }
    // The other slots get their buttons back here unless the chest is now full. The collected slot
    // is left out because ChangeMissionAsync redraws it, button included.
    for (auto& ref : _containers)
        if (auto* view = ref.Get(); view && view != collected) view->SetCollectButtonActiveState(data.Chest);
    if (collected) co_await collected->ChangeMissionAsync(data);
}

void MissionsPopup::OnNextMission(int index) {
    _index = index;
    if (!_adsService) return;
    eng::Ref<MissionsPopup> self(this);
    // The video may end after this popup has closed, so the callback holds a Ref instead of a bare
    // pointer.
    _adsService->ShowRewarded(
        [self] {
            if (!self) return;
            // Posted before the data is read, so that the slot is redrawn with the mission this
            // message opens.
            self->EventBus()->Post(OpenMissionWithAdMessage{self->_index});
            MissionsData& data = self->_missionsSaveHandler->GetMissionsData();
            for (auto& ref : self->_containers)
                if (auto* view = ref.Get(); view && view->Index() == self->_index)
                    eng::Forget(view->ShowMissionAfterAdAsync(data, false));
        },
        nullptr);
}

// The waiting slots count down to one shared date, so when one of them ends every slot is asked:
// those now available bring their mission in, the others restart their timers.
void MissionsPopup::OnTimerEnded() {
    MissionsData& data = _missionsSaveHandler->GetMissionsData();
    for (auto& ref : _containers)
        if (auto* view = ref.Get()) view->ResetNextMissionSection(data);
}

// The replace-mission popup makes the replacement itself; a Yes brings the new mission in.
eng::Task<> MissionsPopup::ReloadMissionAsync(int index) {
    auto* popups = _popupController.Get();
    if (!popups) co_return;
    eng::Ref<MissionsPopup> self(this);
    eng::Task<PopupResult> asked = popups->ShowPopUpWithResultAsync<ReplaceMissionPopup, int>(index, {});
    const PopupResult result = co_await std::move(asked);
    // Any answer other than Yes leaves the slot untouched.
    if (!self || result != PopupResult::Yes) co_return;
    _index = index;
    MissionsData& data = _missionsSaveHandler->GetMissionsData();
    for (auto& ref : _containers)
        if (auto* view = ref.Get(); view && view->Index() == index)
            eng::Forget(view->ShowMissionAfterAdAsync(data, true));
}

// The chest popup reveals and grants the chest, saving its contents with the chest's key in one write; the
// missions chest is replaced once that popup holds it. A game that ends between the two has the key in the
// player's file, and the missions' owner replaces the chest at its next look: it is never opened twice,
// and never lost to a failed opening.
eng::Task<> MissionsPopup::OnCollectChestAsync() {
    // The flag stops a second click while the chest popup is still opening, and a chest that is
    // not full is ignored.
    if (_openingChest || !_missionsSaveHandler->GetMissionsData().Chest.IsFull()) co_return;
    auto* popups = _popupController.Get();
    if (!popups) {
        eng::EngineLog::Error("[Missions popup] no popup controller to open the missions chest with");
        co_return;
    }
    // The popup may be gone when the wait ends, yet the grant and the chest's replacement still
    // have to be finished. The work after the wait therefore uses these local copies, and members
    // only after the self check.
    eng::Ref<MissionsPopup> self(this);
    auto handler = _missionsSaveHandler;
    auto user = _userSaveFile;
    auto chests = _chestEngine;
    auto bus = EventBus();
    _openingChest = true;
    // Chest and key are copied together before the wait. Comparing the key again afterwards shows
    // whether the chest has been replaced in the meantime, so a newer chest is not replaced by
    // mistake.
    const ChestData chest = handler->GetMissionsData().Chest.ChestData;
    const std::string key = handler->ChestGrantKey();
    // The key is recorded inside the opening itself, so HoldsGrant is true later only if the
    // opening got that far. A popup that failed leaves no key, and the chest stays.
    if (chests)
        chests->BeginOpening(-1, [user, key] {
            user->MarkGrant(key);
            user->Save();  // inside the popup's batch: one write with the contents
        });
    eng::Task<ChestPopup*> opening = popups->ShowPopUpAsync<ChestPopup, ChestData>(chest, {});
    ChestPopup* shown = co_await std::move(opening);
    // An opening that nobody took is removed here, so it cannot be picked up by a later chest.
    // Without a chest engine no callback ran, and the key is recorded here once the popup is
    // shown.
    if (chests) {
        chests->TakeOpening();  // none when the popup took it
    } else if (shown) {
        user->MarkGrant(key);
        user->Save();
    }
    // The chest is replaced whether or not this popup is still there.
    if (user->HoldsGrant(key) && handler->ChestGrantKey() == key && bus) bus->Post(CollectChestRewardMessage{});
    if (!self) co_return;
    // Cleared before the failure check, so that the player can try again after a popup that did
    // not open.
    _openingChest = false;
    if (!shown) {
        eng::EngineLog::Error("[Missions popup] the chest popup did not open; the missions chest stays full");
        co_return;
    }
    // Reads the chest as it stands after the message; if it is no longer full, the finished
    // missions can be collected again.
    MissionsData& data = handler->GetMissionsData();
    for (auto& ref : _containers)
        if (auto* view = ref.Get()) view->SetCollectButtonActiveState(data.Chest);
    if (auto* view = _chestContainer.Get()) view->Initialize(data.Chest);
}

}  // namespace carrom
