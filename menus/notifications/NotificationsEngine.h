#pragma once
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/core/IEventBus.h"

namespace eng {
class Container;
}

namespace carrom {

class MissionNotificationPopupData;
class PopupController;

// The scene's mission notices, one popup at a time in the order they resume; a notice whose popup
// fails frees the screen for the next.
class NotificationsEngine final : public eng::IInitializable, public eng::IDisposable {
public:
    NotificationsEngine(std::shared_ptr<PopupController> popupController, std::shared_ptr<IEventBus> eventBus);

    // The scene installers' binding: one eager engine over the scene's popups and the game's event bus.
    static void BindTo(eng::Container& container);

    void Initialize() override;
    void Dispose() override;

    bool IsShowing() const { return _isShowing; }

private:
    eng::Task<> ShowNotificationAsync(MissionNotificationPopupData data);

    std::shared_ptr<PopupController> _popupController;
    std::shared_ptr<IEventBus> _eventBus;
    bool _isShowing = false;
    eng::CancellationTokenSource _cancellationTokenSource;
    SubscriptionToken _subscription{};
    bool _subscribed = false;
};

}  // namespace carrom
