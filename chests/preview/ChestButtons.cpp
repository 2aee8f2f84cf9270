/*
 * Drives the preview's actions from the state of one chest slot. Initialize reads the slot,
 * decides whether the button applies, fills its caption or price and shows or hides it; the state,
 * index and price it stores are what a later tap acts on, so it must run again whenever the slot
 * changes. A tap travels from the view's event to the controller, which posts a message, plays a
 * rewarded video first, or opens the chest. Free, video and gem openings share one coroutine,
 * which empties the slot by message once the popup has come.
 */
#include "chests/preview/ChestButtons.h"

#include <cmath>

#include "chests/ChestTimeFormat.h"
#include "chests/ClearChestMessage.h"
#include "chests/SkipHoursMessage.h"
#include "chests/StartChestUnlockMessage.h"
#include "chests/popup/ChestPopup.h"
#include "engine/di/Resolver.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/CarromAnalytics.h"
#include "season/events/SpendGemsEvenMessage.h"

namespace carrom {

void ChestButtonView::OnCreated() {
    if (auto* button = _button.Get()) button->OnClick().AddListener([this] { OnButtonClick.Raise(); });
}

void ChestButtonView::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveAllListeners();
}

void ChestButtonController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<PopupController>().get(), resolver.Get<IAdsService>(), resolver.Get<IEventBus>(),
              resolver.Get<ChestEngine>(), resolver.Get<RemoteGlobalConfig>(), resolver.Get<UserSaveFile>());
}

void ChestButtonController::Construct(PopupController* popupController, std::shared_ptr<IAdsService> adsService,
                                      std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestEngine> chestEngine,
                                      std::shared_ptr<RemoteGlobalConfig> config,
                                      std::shared_ptr<UserSaveFile> userSaveFile) {
    PopupController_ = popupController;
    AdsService = std::move(adsService);
    EventBus = std::move(eventBus);
    ChestEngine_ = std::move(chestEngine);
    _remoteGlobalConfig = std::move(config);
    _userSaveFile = std::move(userSaveFile);
}

// The view must be set by now: one set later gets no subscription. Controllers without a view,
// such as the countdown, simply take no clicks.
void ChestButtonController::OnCreated() {
    if (auto* view = View()) _click = view->OnButtonClick.Subscribe([this] { OnButtonClickListener(); });
}

void ChestButtonController::OnDestroyed() {
    _click.Dispose();
}

// The pointer leads into the engine's own list, so callers use it at once and copy what they need
// beyond an await.
ChestSave* ChestButtonController::Slot(int index) {
    if (!ChestEngine_) return nullptr;
    auto& slots = ChestEngine_->GetChestData(false).ChestSaves;
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return &slots[index];
}

eng::Task<> ChestButtonController::ShowButtonAsync(bool fromButton) {
    eng::SceneObject& object = GetObject();
    // A preview just being opened, or a button already visible, needs no growing in; only a hidden
    // button in an open preview starts flat, at a vertical scale of 0.
    if (fromButton || object.ActiveSelf()) {
        object.SetActive(true);
        co_return;
    }
    object.GetTransform().SetLocalScale({1, 0, 1});
    object.SetActive(true);
    co_await eng::Tweens::Scale(object.GetTransform(), eng::Vec3{1, 1, 1}, _showTime).AwaitAsync();
}

eng::Task<> ChestButtonController::HideButtonAsync(bool fromButton) {
    eng::SceneObject& object = GetObject();
    if (fromButton || !object.ActiveSelf()) {
        object.SetActive(false);
        co_return;
    }
    // The object may be destroyed while it shrinks, so it is reached through a Ref after the
    // await.
    eng::Ref<eng::SceneObject> self(object);
    co_await eng::Tweens::Scale(object.GetTransform(), eng::Vec3{1, 0, 1}, _showTime).AwaitAsync();
    if (self) self->SetActive(false);
}

void ChestButtonController::SetShown(bool shown, bool fromButton) {
    // A finished hide leaves the vertical scale at 0, and the show without animation does not set
    // it, so the scale is restored here first. Interactable goes off before the shrinking starts,
    // so a button on its way out takes no taps.
    GetTransform().SetLocalScale({1, 1, 1});
    if (auto* view = View(); view && view->Button()) view->Button()->SetInteractable(shown);
    eng::Forget(shown ? ShowButtonAsync(fromButton) : HideButtonAsync(fromButton));
}

// Does nothing for a slot without a chest. The chest, bus and engine are copied up front because
// the slot can change and this controller can be destroyed while the popup is being made; after
// the await only locals are used.
eng::Task<> ChestButtonController::OpenChestAsync(int index, std::function<void()> charge) {
    ChestSave* slot = Slot(index);
    if (!slot || !slot->ChestData || slot->ChestState == ChestState::Empty || !PopupController_) co_return;
    ChestData chest = *slot->ChestData;
    auto bus = EventBus;
    auto engine = ChestEngine_;
    // The popup saves the chest's rewards, its number and its charge in one save when it takes the chest;
    // only then is the slot emptied, and a start after a kill in between empties it.
    engine->BeginOpening(index, std::move(charge));
    ChestPopup* popup = co_await PopupController_->ShowPopUpAsync<ChestPopup>(chest, {});
    // Collected before the popup is checked, so that on failure the charge comes back and is
    // dropped unrun: no gems are spent and the slot keeps its chest. A charge still here although
    // the popup exists has not been run by it, so it runs now, before the slot is cleared.
    ChestEngine::Opening untaken = engine->TakeOpening();
    if (!popup) co_return;
    if (untaken.Charge) untaken.Charge();
    bus->Post(ClearChestMessage(index));
}

void LockedButtonController::Initialize(int index, bool fromButton) {
    _index = index;
    ChestSave* slot = Slot(index);
    _chestState = slot ? slot->ChestState : ChestState::Empty;
    auto* view = _view.Get();
    bool shown = slot && slot->ChestData &&
                 (_chestState == ChestState::SkipHours || _chestState == ChestState::UnlockParallel ||
                  _chestState == ChestState::StartUnlock);
    if (shown && view) {
        std::string text;
        if (_chestState == ChestState::SkipHours) {
            // Exactly 1 gives "Skip 1 hour"; 2 gives "Skip 2 hours" and 0.5 "Skip 0.5 hours". The
            // invariant culture keeps the decimal point the same in every locale.
            double hours = SkipHours(_remoteGlobalConfig->Data().ChestsConfig.MinutesPerAd);
            text = eng::text::Format(eng::text::Culture::Invariant(), hours == 1 ? "Skip {0} hour" : "Skip {0} hours",
                                     hours);
        } else if (_chestState == ChestState::UnlockParallel) {
            text = _unlockParallelText;
        } else {
            text = FormatChestTime(_startUnlockText, eng::TimeSpan::FromMinutes(slot->ChestData->MinutesToUnlock));
        }
        if (view->Label()) view->Label()->SetText(text);
        // Starting the timer is the one action here that needs no video, so it alone hides the
        // sign.
        if (view->AdSign()) view->AdSign()->SetActive(_chestState != ChestState::StartUnlock);
    }
    SetShown(shown, fromButton);
}

// Acts on the state stored by the last Initialize. The video callbacks hold the bus and the index
// by value, not this controller, so the reward is still posted if the preview is gone when the
// video ends.
void LockedButtonController::OnButtonClickListener() {
    int index = _index;
    auto bus = EventBus;
    switch (_chestState) {
        case ChestState::StartUnlock:
            bus->Post(StartChestUnlockMessage(index));
            break;
        case ChestState::UnlockParallel:
            AdsService->ShowRewarded([bus, index] { bus->Post(StartChestUnlockMessage(index)); }, nullptr);
            break;
        case ChestState::SkipHours:
            AdsService->ShowRewarded([bus, index] { bus->Post(SkipHoursMessage(index)); }, nullptr);
            break;
        default:
            break;
    }
}

void UnlockButtonController::Initialize(int index, bool fromButton) {
    _index = index;
    ChestSave* slot = Slot(index);
    _chestState = slot ? slot->ChestState : ChestState::Empty;
    bool shown = slot && slot->ChestData && (_chestState == ChestState::OpenWithAd || _chestState == ChestState::Open);
    if (shown) {
        if (auto* view = _view.Get()) {
            if (view->Label()) view->Label()->SetText(_chestState == ChestState::Open ? _open : _openNow);
            if (view->AdSign()) view->AdSign()->SetActive(_chestState == ChestState::OpenWithAd);
        }
    }
    SetShown(shown, fromButton);
}

void UnlockButtonController::OnButtonClickListener() {
    if (_chestState == ChestState::Open) {
        ShowChestPopup();
    } else if (_chestState == ChestState::OpenWithAd) {
        // Opening needs this controller's popup and engine, so the callback holds a Ref and does
        // nothing if the button was destroyed during the video.
        eng::Ref<UnlockButtonController> self(this);
        AdsService->ShowRewarded(
            [self] {
                if (self) self->ShowChestPopup();
            },
            nullptr);
    }
}

void UnlockButtonController::ShowChestPopup() {
    eng::Forget(OpenChestAsync(_index));
}

// Covers the plain Unlocking state only; states that offer a video have their countdown in
// UnlockingContainer. The timer receives the time left at this moment.
void UnlockingButtonController::Initialize(int index, bool fromButton) {
    ChestSave* slot = Slot(index);
    bool shown = slot && slot->ChestState == ChestState::Unlocking;
    SetShown(shown, fromButton);
    if (shown)
        if (auto* timer = _timerObject.Get()) timer->Setup(slot->DateTimeSave.TimeRemainsFromNow());
}

void BlockedButtonController::Initialize(int index, bool fromButton) {
    ChestSave* slot = Slot(index);
    SetShown(slot && slot->ChestState == ChestState::Blocked, fromButton);
}

int OpenNowButtonController::PriceOf(ChestSave& slot, int minutesPerCurrency) {
    // A configuration without the rate would divide by zero: a gem a minute is the dearest reading.
    int rate = std::max(1, minutesPerCurrency);
    // At a rate of 10, an unstarted chest of 185 minutes costs 185 / 10 = 18, cut down by integer
    // division. A running one with 47 minutes left costs 4.7, rounded to 5, and with 4 minutes
    // left 0.4, rounded to 0 and raised to the minimum of 1.
    int minutes = slot.ChestData ? slot.ChestData->MinutesToUnlock : 0;
    // A chest not yet started costs its full unlock time: the slot's deadline is still the one of the
    // chest opened before it.
    int price;
    if (IsLocked(slot.ChestState) || slot.DateTimeSave.IsOver())
        price = minutes / rate;
    else
        price = static_cast<int>(std::nearbyint(slot.DateTimeSave.TimeRemainsFromNow().TotalMinutes() / rate));
    return std::max(price, 1);
}

// Offered in every state of a filled slot except Open, where opening is free. The price is fixed
// here and charged as displayed: it does not fall with the countdown until the next Initialize.
void OpenNowButtonController::Initialize(int index, bool fromButton) {
    _index = index;
    ChestSave* slot = Slot(index);
    bool shown =
        slot && slot->ChestData && slot->ChestState != ChestState::Open && slot->ChestState != ChestState::Empty;
    if (shown) {
        _price = PriceOf(*slot, _remoteGlobalConfig->Data().ChestsConfig.MinutesPerCurrency);
        if (auto* view = _view.Get(); view && view->Price())
            view->Price()->SetText(eng::text::Format(eng::text::Culture::Invariant(), _priceFormat, _price));
    }
    SetShown(shown, fromButton);
}

void OpenNowButtonController::OnButtonClickListener() {
    // One purchase at a time: taps made while the shop or the chest popup is pending are dropped,
    // so the same chest is not charged twice.
    if (_buying) return;
    eng::Forget(OpenNowAsync());
}

void OpenNowButtonController::Construct(eng::Resolver& resolver) {
    ChestButtonController::Construct(resolver);
    // The purchase controller is optional; without it OpenNowAsync compares the gem balance itself
    // and offers no shop.
    if (auto controller = resolver.TryGet<InGamePurchaseController>()) _inGamePurchaseController = controller.get();
}

eng::Task<> OpenNowButtonController::OpenNowAsync() {
    int price = _price;
    auto user = _userSaveFile;
    auto bus = EventBus;
    if (!user) co_return;
    // Set after the early return and before the first await, so a missing save file cannot leave
    // the button stuck and a second tap finds the flag up.
    _buying = true;
    eng::Ref<OpenNowButtonController> self(this);
    // The purchase controller checks the gems and offers the shop; the price is taken here, once the
    // popup holds the chest and has saved its rewards.
    bool ok;
    if (auto* controller = _inGamePurchaseController.Get())
        ok =
            co_await controller->TryPurchase("Chest", CurrencyType::Gems, price, false, true, PurchaseCharge::ByCaller);
    else
        ok = user->Balance(CurrencyType::Gems) >= price;
    // If the button was destroyed during the purchase step, nothing is opened and, as the charge
    // runs only with an opening, nothing is spent.
    if (ok && self) {
        // Named, not built inside the co_await: g++ 12 destroys such a temporary's captures twice.
        std::function<void()> charge = [user, bus, price] {
            // Both reports are made before the balance changes, so they see the stats from before
            // the spending. The captures are values, which lets the charge run after this
            // controller is gone.
            const UserStats& stats = user->Data().Stats;
            CarromAnalytics::ReportInGamePurchase("Chest", CurrencyType::Gems, price, stats);
            CarromAnalytics::ReportSpendVirtualCurrency("Chest", CurrencyType::Gems, price, stats);
            bus->Post(SpendGemsEvenMessage(price));
            user->ChangeBalance(CurrencyType::Gems, -price, false);
        };
        int index = self->_index;
        co_await self->OpenChestAsync(index, std::move(charge));
    }
    if (self) self->_buying = false;
}

}  // namespace carrom
