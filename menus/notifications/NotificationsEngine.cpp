/*
 * Turns mission notices from the event bus into popups shown one after another. Each event starts
 * its own coroutine, which waits frame by frame while another holds _isShowing, then takes the
 * flag for the length of its popup. Initialize opens the subscription; Dispose cancels the waiting
 * coroutines and closes it.
 */
#include "menus/notifications/NotificationsEngine.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/PopupController.h"
#include "season/missions/MissionNotificationPopupData.h"
#include "season/missions/ui/MissionNotificationPopup.h"

namespace carrom {

NotificationsEngine::NotificationsEngine(std::shared_ptr<PopupController> popupController,
                                         std::shared_ptr<IEventBus> eventBus)
    : _popupController(std::move(popupController)), _eventBus(std::move(eventBus)) {}

void NotificationsEngine::BindTo(eng::Container& container) {
    container.BindInterfacesAndSelfTo<NotificationsEngine, eng::IInitializable, eng::IDisposable>()
        .FromFactory([](eng::Resolver& resolver) {
            // Both may be null: without a bus Initialize subscribes to nothing, and without popups
            // a notice is dropped.
            return std::make_shared<NotificationsEngine>(resolver.TryGet<PopupController>(),
                                                         resolver.TryGet<IEventBus>());
        })
        .AsSingle()
        .NonLazy();
}

void NotificationsEngine::Initialize() {
    if (!_eventBus) return;
    _subscription = _eventBus->Subscribe<MissionNotificationPopupData>(
        [this](const MissionNotificationPopupData& data) { eng::Forget(ShowNotificationAsync(data)); });
    _subscribed = true;
}

void NotificationsEngine::Dispose() {
    _cancellationTokenSource.Cancel();
    // The flag keeps a token that was never handed out from being unsubscribed.
    if (_subscribed && _eventBus) _eventBus->Unsubscribe<MissionNotificationPopupData>(_subscription);
    _subscribed = false;
}

// The data is taken by value because the coroutine lives on after the event call that passed it.
eng::Task<> NotificationsEngine::ShowNotificationAsync(MissionNotificationPopupData data) {
    eng::CancellationToken ct = _cancellationTokenSource.Token();
    while (_isShowing) {
        co_await TaskExtensions::SafeAsync(eng::NextFrameAsync(ct));
        // After Dispose a waiting notice must leave here, before it reads a member again.
        if (ct.IsCancellationRequested()) co_return;
    }
    if (ct.IsCancellationRequested() || !_popupController) co_return;
    // Nothing suspends between the last look at the flag and this line, so of two notices resumed
    // in the same frame only the first gets through.
    _isShowing = true;
    try {
        co_await _popupController->ShowPopUpWithResultAsync<MissionNotificationPopup, MissionNotificationPopupData>(
            std::move(data), ct);
    } catch (const std::exception& e) {
        // The screen is freed all the same: a failed notice never holds back the ones after it.
        eng::EngineLog::Error(std::string("A mission notice could not be shown: ") + e.what());
    }
    _isShowing = false;
}

}  // namespace carrom
