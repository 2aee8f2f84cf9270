#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/reactive/DisposableBag.h"
#include "engine/tasks/Task.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/IBackButtonActor.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"

namespace eng {
class Resolver;
}  // namespace eng

namespace carrom {

// Hands each press of the device's back key to the newest thing that asked for it: actors register
// with AddBackButtonActorMessage and leave with RemoveBackButtonActorMessage on the global bus, and the
// listener keeps them as a stack (top first). With nothing registered, the main menu asks whether to
// quit. The scenes that use it bind it as a single, eager instance; the scene's container disposes it.
//
//   container.BindInterfacesAndSelfTo<BackButtonListener, eng::IDisposable>().AsSingle().NonLazy();
class BackButtonListener final : public eng::IDisposable {
public:
    static constexpr const char* MainSceneName = "Main";
    // The menus' quit question, asked for by its class name; its key stands in the main menu's popup list.
    static constexpr const char* QuitPopupClassName = "QuitPopup";

    BackButtonListener(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<PopupController> popupController);
    static std::shared_ptr<BackButtonListener> Create(eng::Resolver& resolver);
    ~BackButtonListener() override;
    BackButtonListener(const BackButtonListener&) = delete;
    BackButtonListener& operator=(const BackButtonListener&) = delete;

    // Stops polling the key and leaves the bus; the stack stays as it is.
    void Dispose() override;

    // The actors on the stack, top first.
    std::vector<IBackButtonActor*> Actors() const;

private:
    // An actor that is an engine object is dropped once the object is gone, so a popup destroyed while
    // shown never receives a press.
    struct Entry {
        IBackButtonActor* actor = nullptr;
        std::shared_ptr<eng::Liveness> liveness;
        bool IsAlive() const;
    };

    void OnAdd(const AddBackButtonActorMessage& message);
    void OnRemove(const RemoveBackButtonActorMessage& message);
    void DropDead();
    eng::Task<> OnBackButtonAsync();
    static eng::Task<> AskToQuitAsync(eng::Ref<PopupController> popupController);

    std::vector<Entry> _backButtonActors;
    std::shared_ptr<IEventBus> _eventBus;
    // The scene's controller, a component of the scene: held by handle, not owned.
    eng::Ref<PopupController> _popupController;
    eng::DisposableBag _disposables;
    SubscriptionToken _addSubscription;
    SubscriptionToken _removeSubscription;
    bool _disposed = false;
};

}  // namespace carrom
