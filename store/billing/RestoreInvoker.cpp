/*
 * Picks how a restore is carried out for a store and turns the Apple extension's yes or no into a
 * restore status.
 */
#include "store/billing/RestoreInvoker.h"

namespace carrom {

std::shared_ptr<RestoreInvoker> RestoreInvoker::ForStore(BillingStore store, eng::sdk::IExtensionProvider* extensions) {
    if (store == BillingStore::AppleAppStore) return std::make_shared<AppStoreRestoreInvoker>(extensions);
    return std::make_shared<DefaultRestoreInvoker>();
}

void AppStoreRestoreInvoker::Invoke() {
    // A null provider also casts to null, so it takes the failure path below.
    auto* apple = dynamic_cast<eng::sdk::IAppleExtensions*>(_extensionsProvider);
    // A store without the extension cannot restore: said, not left waiting.
    if (!apple) return InvokeCallBack(ProductsRestoreStatus::FailUnknown);
    // The answer may come after the invoker is destroyed; the weak pointer then fails to lock and
    // `this` is left alone.
    apple->RestoreTransactions([this, alive = std::weak_ptr<bool>(_alive)](bool succeeded) {
        if (alive.lock())
            InvokeCallBack(succeeded ? ProductsRestoreStatus::Success : ProductsRestoreStatus::FailUnknown);
    });
}

}  // namespace carrom
