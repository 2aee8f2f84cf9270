#pragma once
#include <functional>
#include <memory>
#include <string>

#include "store/billing/BillingEnums.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/StoreController.h"

namespace carrom {

// One purchase reported through a callback instead of a task: the first transaction or failure of its
// product ends it. On Success the callback grants the goods before it returns, as the awaiting purchase
// does: the store is told the purchase is done once that callback has run. When another purchase of the
// same product took the transaction first, this one ends with FailExistingPurchasePending, so that one
// payment is not granted twice. The store controller is
// borrowed from the facade, which owns it for the whole run.
class PurchaseFlow {
public:
    using PurchaseFlowCallback = std::function<void(const std::string& id, PurchaseStatus status)>;

    PurchaseFlow(StoreController& storeController, std::string id, PurchaseFlowCallback callback);
    ~PurchaseFlow() { Dispose(); }
    PurchaseFlow(const PurchaseFlow&) = delete;
    PurchaseFlow& operator=(const PurchaseFlow&) = delete;

    // Buys when the store has started; otherwise ends at once with FailBillingUnavailable.
    void Run();
    void Dispose();

private:
    void Finish(PurchaseStatus status);
    bool IsMine(const BillingProduct* product) const { return product && product->Definition().Id() == _id; }

    PurchaseFlowCallback _callback;
    StoreController* _storeController;
    std::weak_ptr<const bool> _controllerAlive;
    std::string _id;
    BillingEvent<>::Id _failSubscription = 0;
    BillingEvent<>::Id _transactionSubscription = 0;
};

}  // namespace carrom
