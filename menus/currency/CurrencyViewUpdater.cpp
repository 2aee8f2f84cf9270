/*
 * Binds the view's number to the balance property of its currency in the save.
 */
#include "menus/currency/CurrencyViewUpdater.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/currency/CurrencyView.h"

namespace carrom {

void CurrencyViewUpdater::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<UserSaveFile>());
}

void CurrencyViewUpdater::Construct(std::shared_ptr<UserSaveFile> userSaveFile) {
    _userSaveFile = std::move(userSaveFile);
    // Released before the early returns, so a second injection without a usable save leaves no old
    // balance bound.
    _subscription.Dispose();
    auto* view = GetObject().GetComponent<CurrencyView>();
    if (!view || !_userSaveFile) return;
    // The currency is read once here; changing the view's type later needs another Construct.
    eng::ReactiveProperty<int>* balance = _userSaveFile->GetCurrencyProperty(view->GetCurrencyType());
    if (!balance) return;
    eng::Ref<CurrencyView> target(view);
    _subscription = ReactiveExtension::SubscribeOnValueChanged<int>(
        *balance,
        [target](const int& value) {
            if (auto* v = target.Get()) v->SetText(value);
        },
        this);
}

}  // namespace carrom
