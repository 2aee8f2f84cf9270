#pragma once
#include <string>

#include "engine/sdk/store/IStore.h"
#include "store/billing/BillingEnums.h"
#include "store/billing/BillingProduct.h"

namespace carrom {

// Reading a subscription's state from its receipt.
namespace SubscriptionHelper {

// A receipt of the emulated ("fake") store.
bool IsFakeStore(const std::string& receipt);
// A receipt of a store whose subscriptions can be read.
bool IsProductAvailable(const std::string& receipt);
// A phone-store payload bought with a recent enough store package (its developer payload tells trials).
bool IsProductAvailableGoogle(const std::string& payload);

}  // namespace SubscriptionHelper

// Rebuilds a subscription's status and expiry at every refresh of its product: from the receipt and the
// product's periods for a phone-store receipt; an emulated store's receipt counts as subscribed for one
// minute from each refresh.
class BillingSubscriptionRefresher {
public:
    // The started store's extensions, borrowed from it: they live as long as the store controller that
    // holds this refresher.
    BillingSubscriptionRefresher(eng::sdk::IExtensionProvider* extensionProvider, BillingStore store)
        : _extensionProvider(extensionProvider), _store(store) {}
    void RefreshProduct(const eng::sdk::StoreProduct& storeProduct, BillingProduct* product);

private:
    // The document that tells the subscription's periods: the Apple store keeps it by store id in its
    // extension, the others give it with the product.
    std::string IntroductoryPriceJson(const eng::sdk::StoreProduct& storeProduct) const;

    eng::sdk::IExtensionProvider* _extensionProvider;
    BillingStore _store;
};

}  // namespace carrom
