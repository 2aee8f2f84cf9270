/*
 * Passes slot data down to the home chest views and carries taps and timer events back up.
 * HomeChestsContainer takes the chest data from the engine and hands each slot to its holder,
 * which hands it to its controllers, and these to their views. A tap returns through the view's
 * OnButtonClick into the virtual OnButtonClickListener. Positions and timer indexes both point
 * into ChestSaves, so they must match the holder order. Construct has to run before the first tap
 * or timer callback, because those use the engine, bus and config directly.
 */
#include "chests/slots/ChestController.h"

#include "chests/ClearChestMessage.h"
#include "chests/RefreshChestsMessage.h"
#include "chests/SetChestOpenMessage.h"
#include "chests/SetChestOpenNowMessage.h"
#include "chests/popup/ChestPopup.h"
#include "chests/preview/ChestPreviewPopup.h"
#include "engine/di/Resolver.h"

namespace carrom {

void ChestController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<PopupController>().get(), resolver.Get<ChestEngine>(), resolver.Get<IEventBus>());
}

void ChestController::Construct(PopupController* popupController, std::shared_ptr<ChestEngine> chestEngine,
                                std::shared_ptr<IEventBus> eventBus) {
    PopupController_ = popupController;
    ChestEngine_ = std::move(chestEngine);
    EventBus = std::move(eventBus);
}

void ChestController::OnCreated() {
    // The view has to be set before this hook, since no later step subscribes. The handler
    // captures a bare this, which is why OnDestroyed disposes of the subscription.
    if (auto* view = _view.Get()) _click = view->OnButtonClick.Subscribe([this] { OnButtonClickListener(); });
}

void ChestController::OnDestroyed() {
    _click.Dispose();
}

void ChestController::Initialize(ChestSave& chestSave) {
    if (auto* view = _view.Get()) view->Initialize(chestSave);
}

void ChestController::ShowPreview() {
    if (auto* popups = PopupController_.Get())
        eng::Forget(popups->ShowPreviewPopUpAsync<ChestPreviewPopup>(ChestPreviewPopupData{_position}, {}));
}

void ReadyChestController::OnButtonClickListener() {
    if (_opening) return;
    eng::Forget(OpenAsync());
}

eng::Task<> ReadyChestController::OpenAsync() {
    // Set before the first suspension, so a second tap during the popup's load returns early. The
    // early exit below has to clear it again.
    _opening = true;
    // The await below can outlast this controller, so the code after it works on local copies and
    // reaches the member only through self.
    eng::Ref<ReadyChestController> self(this);
    int position = _position;
    auto engine = ChestEngine_;
    auto bus = EventBus;
    auto& slots = engine->GetChestData(false).ChestSaves;
    // The range tests come first because the later ones index the slot.
    if (position < 0 || position >= static_cast<int>(slots.size()) || slots[position].ChestState != ChestState::Open ||
        !slots[position].ChestData || !PopupController_) {
        _opening = false;
        co_return;
    }
    // A copy, so the popup's chest does not depend on the slot staying unchanged during the await.
    ChestData chest = *slots[position].ChestData;
    // The slot empties only once the popup holds the chest and has saved its rewards with its number: a
    // popup that could not be made leaves the chest where it was; a start after a kill in between
    // empties it.
    engine->BeginOpening(position);
    ChestPopup* popup = co_await PopupController_->ShowPopUpAsync<ChestPopup>(chest, {});
    // Runs with or without a popup, while the slot is cleared only with one.
    engine->TakeOpening();
    if (popup) bus->Post(ClearChestMessage(position));
    if (self) self->_opening = false;
}

void TimerChestController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<RemoteGlobalConfig>(), resolver.Get<IEventBus>(), resolver.Get<ChestEngine>());
}

void TimerChestController::Construct(std::shared_ptr<RemoteGlobalConfig> config, std::shared_ptr<IEventBus> eventBus,
                                     std::shared_ptr<ChestEngine> chestEngine) {
    _remoteGlobalConfig = std::move(config);
    _eventBus = std::move(eventBus);
    _chestEngine = std::move(chestEngine);
}

void TimerChestController::OnStart(eng::TimeSpan) {
    auto& slots = _chestEngine->GetChestData(false).ChestSaves;
    if (_index < 0 || _index >= static_cast<int>(slots.size())) return;
    int minutesPerAd = _remoteGlobalConfig->Data().ChestsConfig.MinutesPerAd;
    // With MinutesPerAd at 30, a timer starting at 20 minutes sets the flag and OnUpdate stays
    // silent; one starting at 45 leaves it false, and the first update at 30 or less posts a
    // single SetChestOpenNowMessage.
    isSetOpenNow = slots[_index].DateTimeSave.TimeRemainsFromNow() < eng::TimeSpan::FromMinutes(minutesPerAd);
}

void TimerChestController::OnUpdate(eng::TimeSpan ts) {
    if (isSetOpenNow || ts.TotalMinutes() > _remoteGlobalConfig->Data().ChestsConfig.MinutesPerAd) return;
    isSetOpenNow = true;
    _eventBus->Post(SetChestOpenNowMessage(_index));
}

void TimerChestController::OnFinish() {
    _eventBus->Post(SetChestOpenMessage(_index));
}

void UnlockingChestController::Initialize(ChestSave& chestSave) {
    // The index goes in first: the view's Initialize sets up the countdown, and OnStart finds its
    // slot by that index.
    if (auto* timer = _timerChestController.Get()) timer->Initialize(_position);
    ChestController::Initialize(chestSave);
}

void ChestHolderController::Initialize(ChestSave& chestSave) {
    for (auto& controller : _chestControllers)
        if (controller) controller->Initialize(chestSave);
}

void HomeChestsContainer::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<ChestEngine>(), resolver.Get<IEventBus>(), resolver.Get<PopupController>().get());
}

void HomeChestsContainer::Construct(std::shared_ptr<ChestEngine> chestEngine, std::shared_ptr<IEventBus> eventBus,
                                    PopupController* popupController) {
    _chestEngine = std::move(chestEngine);
    _eventBus = std::move(eventBus);
    _popupController = popupController;
}

void HomeChestsContainer::Initialize(ChestsSaveData& chestsSaveData) {
    bool anyChest = false;
    for (const ChestSave& slot : chestsSaveData.ChestSaves) anyChest |= slot.ChestState != ChestState::Empty;
    // With every slot empty no tap leads to a popup, so neither is loaded ahead.
    if (anyChest) {
        if (auto* popups = _popupController.Get()) {
            eng::Forget(popups->PreloadPopup<ChestPreviewPopup>());
            eng::Forget(popups->PreloadPopup<ChestPopup>());
        }
    }
    // Holders and slots pair up by index; a surplus in either list is ignored.
    for (size_t i = 0; i < _chestHolders.size() && i < chestsSaveData.ChestSaves.size(); ++i)
        if (auto* holder = _chestHolders[i].Get()) holder->Initialize(chestsSaveData.ChestSaves[i]);
}

void HomeChestsContainer::RefreshChests() {
    Initialize(_chestEngine->GetChestData(false));
}

// Drawn at the first frame rather than at creation: a container made at run time is injected after its
// creation hook.
void HomeChestsContainer::OnStart() {
    if (!_chestEngine || !_eventBus) return;
    Initialize(_chestEngine->GetChestData(true));
    // Subscribed after the first draw, so a refresh announced during that draw would not start a
    // second one inside it.
    _refreshSubscription = _eventBus->Subscribe<RefreshChestsMessage>([this] { RefreshChests(); });
}

void HomeChestsContainer::OnDestroyed() {
    // The handler captures a bare this and must not outlive the container. The token is still
    // unset if OnStart returned early.
    if (_eventBus && _refreshSubscription) _eventBus->Unsubscribe<RefreshChestsMessage>(_refreshSubscription);
}

}  // namespace carrom
