#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Frames.h"
#include "engine/tasks/Task.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "framework/ui/TypePopupViewPair.h"

namespace eng {
class Resolver;
}

namespace carrom {

// Friend toasts over whatever screen is open, one at a time. A toast waits until none is showing, then its
// popup (made from its asset on first use, then reused) is filled, shown and waited for until it closes.
// The popups live on an object of their own in the persistent scene, so they outlast scene changes.
class FriendsNotificationsEngine {
public:
    // The popup class's short name and the catalogue key of its template.
    using KeyPair = TypePopupViewPair<PopupView<>>;

    explicit FriendsNotificationsEngine(eng::Container* diContainer = nullptr,
                                        std::vector<KeyPair> popupsDictionary = DefaultPopups());
    static std::shared_ptr<FriendsNotificationsEngine> Create(eng::Resolver& resolver);
    static std::vector<KeyPair> DefaultPopups();

    template <class TPopup, class TPopupData>
    eng::Task<> ShowNotificationAsync(TPopupData popupData);

    bool IsShowing() const { return _isShowing; }
    const std::vector<eng::Ref<PopupView<>>>& Popups() const { return popups; }
    template <class T>
    std::string GetKey() const;

private:
    template <class TPopup, class TPopupData>
    eng::Task<PopupResult> ShowPopUpWithResultAsync(TPopupData popupData, eng::CancellationToken token);
    template <class TPopup>
    eng::Task<TPopup*> GetPopupAsync(eng::CancellationToken token);
    eng::SceneObject& Root();

    std::vector<eng::Ref<PopupView<>>> popups;
    std::vector<KeyPair> popupsDictionary;
    eng::Container* _diContainer;
    eng::Ref<eng::SceneObject> _root;
    bool _isShowing = false;
    eng::CancellationTokenSource _cts;
    eng::CancellationToken _ct;
};

template <class T>
std::string FriendsNotificationsEngine::GetKey() const {
    const std::string name = PopupController::ClassName<T>();
    for (const auto& pair : popupsDictionary)
        if (pair.TypePopupViewName() == name) return pair.KeyDownloadPopupView();
    throw std::invalid_argument("[Friends Notification Engine] Add key of " + name + " to popupsDictionary");
}

template <class TPopup, class TPopupData>
eng::Task<> FriendsNotificationsEngine::ShowNotificationAsync(TPopupData popupData) {
    static_assert(std::is_base_of_v<PopupView<TPopupData>, TPopup>, "a toast is a popup of its data");
    while (_isShowing) {
        co_await TaskExtensions::SafeAsync(eng::NextFrameAsync(_ct));
        if (_ct.IsCancellationRequested()) co_return;
    }
    if (_ct.IsCancellationRequested()) co_return;
    _isShowing = true;
    _ct = _cts.Token();
    try {
        auto shown = ShowPopUpWithResultAsync<TPopup, TPopupData>(std::move(popupData), _ct);
        co_await std::move(shown);
    } catch (...) {
        _isShowing = false;
        throw;
    }
    _isShowing = false;
}

template <class TPopup, class TPopupData>
eng::Task<PopupResult> FriendsNotificationsEngine::ShowPopUpWithResultAsync(TPopupData popupData,
                                                                            eng::CancellationToken token) {
    TPopup* popup = co_await GetPopupAsync<TPopup>(token);
    popup->Initialize(popupData);
    // Waiting for the close begins before the show, so a toast closed during its show is not missed.
    auto result = popup->WaitResultAsync(token);
    eng::Forget(popup->ShowAsync(token));
    if (token.IsCancellationRequested()) co_return PopupResult::None;
    co_return co_await std::move(result);
}

template <class TPopup>
eng::Task<TPopup*> FriendsNotificationsEngine::GetPopupAsync(eng::CancellationToken) {
    for (const auto& popup : popups)
        if (auto* p = popup.Get(); p && typeid(*p) == typeid(TPopup)) co_return static_cast<TPopup*>(p);
    const std::string key = GetKey<TPopup>();
    eng::Ref<eng::SceneObject> root(&Root());
    eng::Ref<eng::SceneObject> made = co_await eng::AssetCatalog::Current().InstantiateAsync(key, root.Get());
    if (!made) throw std::runtime_error("[Friends Notification Engine] " + key + " could not be made");
    if (_diContainer) _diContainer->InjectGameObject(*made);
    auto* popup = made->GetComponent<TPopup>();
    if (!popup)
        throw std::logic_error("[Friends Notification Engine] There is no " + PopupController::ClassName<TPopup>());
    popups.emplace_back(popup);
    co_return popup;
}

}  // namespace carrom
