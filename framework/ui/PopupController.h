#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/di/TypeName.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/core/IEventBus.h"
#include "framework/core/SubscriptionToken.h"
#include "framework/ui/FailPopup.h"
#include "framework/ui/PopupResult.h"
#include "framework/ui/PopupView.h"
#include "framework/ui/PreviewPopupView.h"
#include "framework/ui/TypePopupViewPair.h"

namespace carrom {

// The scene's popups, shown by class. The first request for a class makes its popup from the template
// whose key stands for the class in `popupsDictionary`, under the controller's own object, injects it
// and keeps it; later requests reuse it. Popups live and die with the controller's scene.
//
//   PopupResult answer = co_await popups.ShowPopUpWithResultAsync<ExitMatchPopup>(token);
//
// Making a popup cannot be cancelled; the token only reaches the show and the wait for the result. Two
// requests for a class that arrive while its first creation is under way make two popups; the one kept
// first serves from then on. The controller never changes a popup's active state itself.
//
// It also shows FailPopup whenever ShowFailPopupMessage is posted on the global bus, from the moment it
// is both alive and injected until it is destroyed.
class PopupController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;

    // The class list a builder sets, in order; a class listed twice uses its first entry.
    void AddPopup(std::string typePopupViewName, std::string keyDownloadPopupView);
    const std::vector<TypePopupViewPair<PopupView<>>>& PopupsDictionary() const { return popupsDictionary; }
    // The popups made so far, in order of making.
    const std::vector<eng::Ref<PopupView<>>>& PopupViewCache() const { return popupViewCache; }

    // Shows the popup; ends once it exists and its show has begun. A cancellation on the way is no error.
    template <class TPopup>
    eng::Task<> ShowPopUpAsync(eng::CancellationToken token);

    // Shows the popup and gives its result once it closes; None when `token` fires first (the popup stays
    // open). A show cancelled during its first frame fails the operation.
    template <class TPopup>
    eng::Task<PopupResult> ShowPopUpWithResultAsync(eng::CancellationToken token);

    // Fills the popup (a PopupView<TPopupData>) with the data and shows it; gives the popup, or null when
    // cancelled. A popup of another kind fails the show, which nobody awaits: it goes to the log.
    template <class TPopup, class TPopupData>
    eng::Task<TPopup*> ShowPopUpAsync(TPopupData popupData, eng::CancellationToken token);

    // For a PreviewPopupView<TPopupData>: closes it first (with its hide animation) when it is shown,
    // then fills it and shows it; gives the popup, or null when cancelled.
    template <class TPopup, class TPopupData>
    eng::Task<TPopup*> ShowPreviewPopUpAsync(TPopupData popupData, eng::CancellationToken token);

    // Fills and shows the popup; gives its result once it closes, None when `token` fires first.
    template <class TPopup, class TPopupData>
    eng::Task<PopupResult> ShowPopUpWithResultAsync(TPopupData popupData, eng::CancellationToken token);

    // Makes and keeps the popup without showing it. A template without the popup makes an object and
    // keeps nothing.
    template <class TPopup>
    eng::Task<> PreloadPopup();

    // The template key of the class; std::invalid_argument when the class is not listed.
    template <class TPopup>
    std::string GetKey() const {
        return KeyOf(ClassName<TPopup>());
    }

    // ShowPopUpWithResultAsync for a popup class named by its short name, for callers that cannot
    // name the class itself (the framework asking for the menus' quit question).
    eng::Task<PopupResult> ShowPopUpWithResultAsync(std::string popupClassName, eng::CancellationToken token);

    // "carrom::QuitPopup" -> "QuitPopup".
    static std::string ShortClassName(const std::type_info& type);
    template <class T>
    static std::string ClassName() {
        return ShortClassName(typeid(T));
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // What the cache and the made object are searched for.
    struct PopupClass {
        std::string name;
        std::function<bool(const PopupView<>&)> isClass;
        std::function<PopupView<>*(eng::SceneObject&)> find;
    };

    template <class TPopup>
    static PopupClass ClassOf() {
        static_assert(std::is_base_of_v<PopupView<>, TPopup>, "popups derive from PopupView");
        return {ClassName<TPopup>(), [](const PopupView<>& popup) { return typeid(popup) == typeid(TPopup); },
                [](eng::SceneObject& object) -> PopupView<>* { return object.GetComponent<TPopup>(); }};
    }
    static PopupClass ClassNamed(std::string name);

    void SubscribeFailPopup();
    std::string KeyOf(const std::string& className) const;
    PopupView<>* FindCached(const PopupClass& popupClass) const;
    eng::Task<eng::Ref<eng::SceneObject>> CreateAsync(const std::string& key);
    // The cached popup, or a new one from the class's template.
    eng::Task<PopupView<>*> ObtainAsync(PopupClass popupClass);
    eng::Task<> PreloadAsync(PopupClass popupClass);

    static eng::Task<PopupResult> ShowAndWaitResultAsync(PopupView<>* popup, eng::CancellationToken token);
    static eng::Task<PopupResult> WaitResultAsync(eng::Ref<PopupView<>> popup, eng::CancellationToken token);

    template <class TPopup, class TPopupData>
    static eng::Task<> InitializeAndShowAsync(PopupView<>* popup, TPopupData popupData, eng::CancellationToken token) {
        auto* withData = dynamic_cast<PopupView<TPopupData>*>(popup);
        if (!withData)
            throw std::logic_error(ClassName<TPopup>() + " is not PopupView<" + ClassName<TPopupData>() + ">");
        withData->Initialize(popupData);
        co_await withData->ShowAsync(token);
    }
    template <class TPopupData>
    static eng::Task<> InitializePreviewAndShowAsync(PreviewPopupView<TPopupData>* popup, TPopupData popupData,
                                                     eng::CancellationToken token) {
        popup->Initialize(popupData);
        co_await popup->ShowAsync(token);
    }

    std::vector<eng::Ref<PopupView<>>> popupViewCache;
    std::vector<TypePopupViewPair<PopupView<>>> popupsDictionary;
    eng::Container* _diContainer = nullptr;
    std::shared_ptr<IEventBus> _eventBus;
    SubscriptionToken _failPopupSubscription;
    bool _created = false;
};

template <class TPopup>
eng::Task<> PopupController::ShowPopUpAsync(eng::CancellationToken token) {
    try {
        PopupView<>* popup = co_await ObtainAsync(ClassOf<TPopup>());
        eng::Forget(popup->ShowAsync(token));
    } catch (const eng::OperationCanceledException&) {
    }
}

template <class TPopup>
eng::Task<PopupResult> PopupController::ShowPopUpWithResultAsync(eng::CancellationToken token) {
    PopupView<>* popup = co_await ObtainAsync(ClassOf<TPopup>());
    co_return co_await ShowAndWaitResultAsync(popup, std::move(token));
}

template <class TPopup, class TPopupData>
eng::Task<TPopup*> PopupController::ShowPopUpAsync(TPopupData popupData, eng::CancellationToken token) {
    try {
        PopupView<>* popup = co_await ObtainAsync(ClassOf<TPopup>());
        eng::Forget(InitializeAndShowAsync<TPopup, TPopupData>(popup, std::move(popupData), token));
        co_return dynamic_cast<TPopup*>(popup);
    } catch (const eng::OperationCanceledException&) {
    }
    co_return nullptr;
}

template <class TPopup, class TPopupData>
eng::Task<TPopup*> PopupController::ShowPreviewPopUpAsync(TPopupData popupData, eng::CancellationToken token) {
    static_assert(std::is_base_of_v<PreviewPopupView<TPopupData>, TPopup>, "a preview popup of this data");
    try {
        PopupView<>* popup = co_await ObtainAsync(ClassOf<TPopup>());
        auto* preview = dynamic_cast<TPopup*>(popup);
        eng::Ref<PopupView<>> alive(popup);
        if (preview->IsShown()) {
            co_await popup->CloseAsync();
            if (!alive) co_return nullptr;
        }
        eng::Forget(InitializePreviewAndShowAsync<TPopupData>(preview, std::move(popupData), token));
        co_return preview;
    } catch (const eng::OperationCanceledException&) {
    }
    co_return nullptr;
}

template <class TPopup, class TPopupData>
eng::Task<PopupResult> PopupController::ShowPopUpWithResultAsync(TPopupData popupData, eng::CancellationToken token) {
    PopupView<>* popup = co_await ObtainAsync(ClassOf<TPopup>());
    eng::Ref<PopupView<>> alive(popup);
    eng::Forget(InitializeAndShowAsync<TPopup, TPopupData>(popup, std::move(popupData), token));
    if (token.IsCancellationRequested()) co_return PopupResult::None;
    // The close is awaited before the show's first frame has passed, so no close is missed.
    co_return co_await WaitResultAsync(alive, std::move(token));
}

template <class TPopup>
eng::Task<> PopupController::PreloadPopup() {
    co_await PreloadAsync(ClassOf<TPopup>());
}

}  // namespace carrom
