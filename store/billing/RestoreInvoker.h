#pragma once
#include <memory>

#include "engine/sdk/store/IStore.h"
#include "store/billing/BillingEnums.h"
#include "store/billing/BillingEvent.h"

namespace carrom {

// Asks the store for the purchases of an earlier install; each kind of store its own way. Callback is
// raised once per Invoke with the outcome.
class RestoreInvoker {
public:
    virtual ~RestoreInvoker() = default;

    // The Apple store restores through its extension; every other store brings what the player owns
    // with its start, so it has nothing more to do.
    static std::shared_ptr<RestoreInvoker> ForStore(BillingStore store, eng::sdk::IExtensionProvider* extensions);

    BillingEvent<ProductsRestoreStatus> Callback;
    virtual void Invoke() = 0;

protected:
    void InvokeCallBack(ProductsRestoreStatus status) { Callback.Raise(status); }
};

class DefaultRestoreInvoker final : public RestoreInvoker {
public:
    void Invoke() override { InvokeCallBack(ProductsRestoreStatus::Success); }
};

// The extension provider is the started store's, which lives as long as the store controller that
// holds this invoker.
class AppStoreRestoreInvoker final : public RestoreInvoker {
public:
    explicit AppStoreRestoreInvoker(eng::sdk::IExtensionProvider* extensionsProvider)
        : _extensionsProvider(extensionsProvider) {}
    void Invoke() override;

private:
    eng::sdk::IExtensionProvider* _extensionsProvider;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace carrom
