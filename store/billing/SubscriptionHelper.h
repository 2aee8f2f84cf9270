#pragma once
#include <string>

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

// Rebuilds a subscription's status and expiry at every refresh of its product. The desktop store sells
// no subscriptions; an emulated store's receipt counts as subscribed for one minute from each refresh.
class BillingSubscriptionRefresher {
public:
    void RefreshProduct(const std::string& storeSpecificId, BillingProduct* product);
};

}  // namespace carrom
