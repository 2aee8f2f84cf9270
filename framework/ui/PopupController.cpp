/*
 * Turns a requested class into a live popup and shows it. The cache is searched first; on a miss
 * the short class name selects a template key, and the new object is injected, searched for the
 * popup and cached. Showing and waiting then run in static coroutines that hold the popup by
 * handle. Construct and OnCreated may come in either order, and whichever comes second makes the
 * fail-popup subscription.
 */
#include "framework/ui/PopupController.h"

#include <stdexcept>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "framework/ui/ShowFailPopupMessage.h"

namespace carrom {

std::string PopupController::ShortClassName(const std::type_info& type) {
    std::string name = eng::TypeName(type);
    // The search stops at the first '<', so namespaces inside template arguments don't count:
    // "carrom::PopupView<carrom::Data>" gives "PopupView<carrom::Data>". Without a '<' the whole
    // name is searched.
    auto colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void PopupController::Construct(eng::Resolver& resolver) {
    _diContainer = &resolver.GetContainer();
    _eventBus = resolver.Get<IEventBus>();
    // A controller made at run time is injected after it came alive.
    if (_created) SubscribeFailPopup();
}

void PopupController::AddPopup(std::string typePopupViewName, std::string keyDownloadPopupView) {
    popupsDictionary.emplace_back(std::move(typePopupViewName), std::move(keyDownloadPopupView));
}

void PopupController::OnCreated() {
    _created = true;
    SubscribeFailPopup();
}

void PopupController::SubscribeFailPopup() {
    if (!_eventBus || _failPopupSubscription) return;
    // The handler captures this, so OnDestroyed has to unsubscribe it.
    _failPopupSubscription = _eventBus->Subscribe<ShowFailPopupMessage>(
        [this] { eng::Forget(ShowPopUpAsync<FailPopup>(eng::CancellationToken::None())); });
}

void PopupController::OnDestroyed() {
    if (_eventBus && _failPopupSubscription) _eventBus->Unsubscribe<ShowFailPopupMessage>(_failPopupSubscription);
    _failPopupSubscription = {};
}

// Matches by the short name of the popup's dynamic type, so the namespace plays no part. The
// lambdas hold copies of the name because they outlive this call.
PopupController::PopupClass PopupController::ClassNamed(std::string name) {
    auto isClass = [name](const PopupView<>& popup) { return ShortClassName(typeid(popup)) == name; };
    auto find = [isClass](eng::SceneObject& object) -> PopupView<>* {
        std::vector<PopupView<>*> popups;
        object.GetComponents(popups);
        for (PopupView<>* popup : popups)
            if (isClass(*popup)) return popup;
        return nullptr;
    };
    return {std::move(name), isClass, find};
}

std::string PopupController::KeyOf(const std::string& className) const {
    for (const auto& pair : popupsDictionary)
        if (pair.TypePopupViewName() == className) return pair.KeyDownloadPopupView();
    throw std::invalid_argument("Add key of " + className + " to popupsDictionary");
}

PopupView<>* PopupController::FindCached(const PopupClass& popupClass) const {
    // Handles of destroyed popups stay in the list and are skipped, so the next request for such a
    // class makes a new popup.
    for (const auto& cached : popupViewCache)
        if (PopupView<>* popup = cached.Get(); popup && popupClass.isClass(*popup)) return popup;
    return nullptr;
}

// The key is a reference used after the await. Callers pass a temporary within their own co_await
// expression, which keeps it alive until this task ends.
eng::Task<eng::Ref<eng::SceneObject>> PopupController::CreateAsync(const std::string& key) {
    eng::Ref<PopupController> self(this);
    // Under the controller's object: had it gone meanwhile, nothing would be made and this would never
    // resume.
    eng::Ref<eng::SceneObject> instance = co_await eng::AssetCatalog::Current().InstantiateAsync(key, &GetObject());
    if (!self || !instance) throw std::logic_error("The popup controller went away while it made " + key + ".");
    if (!_diContainer) throw std::logic_error("The popup controller was not injected; it cannot inject " + key + ".");
    // Injection comes before the popup is handed out, so it has its event bus by its first show.
    _diContainer->InjectGameObject(*instance);
    co_return instance;
}

eng::Task<PopupView<>*> PopupController::ObtainAsync(PopupClass popupClass) {
    if (PopupView<>* cached = FindCached(popupClass)) co_return cached;
    eng::Ref<PopupController> self(this);
    eng::Ref<eng::SceneObject> instance = co_await CreateAsync(KeyOf(popupClass.name));
    PopupView<>* popup = popupClass.find(*instance);
    // The key was found but its template lacks the class; nothing is cached, so a later request
    // instantiates the template again.
    if (!popup) throw std::logic_error("There is no " + popupClass.name + " in the popup cache.");
    self->popupViewCache.emplace_back(popup);
    co_return popup;
}

eng::Task<> PopupController::PreloadAsync(PopupClass popupClass) {
    if (FindCached(popupClass)) co_return;
    eng::Ref<PopupController> self(this);
    eng::Ref<eng::SceneObject> instance = co_await CreateAsync(KeyOf(popupClass.name));
    // Unlike ObtainAsync, a template without the popup is no error here, though an unlisted class
    // still throws from KeyOf.
    if (PopupView<>* popup = popupClass.find(*instance)) self->popupViewCache.emplace_back(popup);
}

eng::Task<PopupResult> PopupController::ShowPopUpWithResultAsync(std::string popupClassName,
                                                                 eng::CancellationToken token) {
    PopupView<>* popup = co_await ObtainAsync(ClassNamed(std::move(popupClassName)));
    co_return co_await ShowAndWaitResultAsync(popup, std::move(token));
}

eng::Task<PopupResult> PopupController::ShowAndWaitResultAsync(PopupView<>* popup, eng::CancellationToken token) {
    eng::Ref<PopupView<>> alive(popup);
    co_await popup->ShowAsync(token);
    // An already cancelled token makes ShowAsync return without showing anything, so there is no
    // close to wait for.
    if (token.IsCancellationRequested()) co_return PopupResult::None;
    co_return co_await WaitResultAsync(alive, std::move(token));
}

eng::Task<PopupResult> PopupController::WaitResultAsync(eng::Ref<PopupView<>> popup, eng::CancellationToken token) {
    if (!popup) co_return PopupResult::None;
    PopupResult result = co_await popup->WaitResultAsync(token);
    // The popup returns its stored result even when the token ended the wait. If the last show
    // stored Yes and the token fires during this one, the caller gets None, not the old Yes.
    if (token.IsCancellationRequested()) co_return PopupResult::None;
    co_return result;
}

}  // namespace carrom
