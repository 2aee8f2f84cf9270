#include "store/billing/PurchaseFlow.h"

#include <utility>

namespace carrom {

PurchaseFlow::PurchaseFlow(StoreController& storeController, std::string id, PurchaseFlowCallback callback)
    : _callback(std::move(callback)),
      _storeController(&storeController),
      _controllerAlive(storeController.Alive()),
      _id(std::move(id)) {
    _failSubscription = _storeController->OnPurchaseFail.Subscribe([this](BillingProduct* product, PurchaseStatus s) {
        if (IsMine(product)) Finish(s);
    });
    _transactionSubscription = _storeController->OnTransaction.Subscribe([this](BillingProduct* product) {
        if (!IsMine(product)) return;
        // One payment is granted once: a purchase of the same product that took it first has the goods.
        if (_storeController->IsTransactionClaimed()) return Finish(PurchaseStatus::FailExistingPurchasePending);
        // The callback grants it, inside this event.
        _storeController->ClaimTransaction();
        Finish(PurchaseStatus::Success);
    });
}

void PurchaseFlow::Run() {
    if (!_controllerAlive.expired() && _storeController->Status() == BillingInitStatus::Success) {
        _storeController->InitiatePurchase(_id);
        return;
    }
    Finish(PurchaseStatus::FailBillingUnavailable);
}

void PurchaseFlow::Finish(PurchaseStatus status) {
    Dispose();
    // Copied: the callback may destroy the flow.
    auto callback = _callback;
    const std::string id = _id;
    if (callback) callback(id, status);
}

void PurchaseFlow::Dispose() {
    if (!_controllerAlive.expired()) {
        if (_failSubscription) _storeController->OnPurchaseFail.Unsubscribe(_failSubscription);
        if (_transactionSubscription) _storeController->OnTransaction.Unsubscribe(_transactionSubscription);
    }
    _failSubscription = _transactionSubscription = 0;
}

}  // namespace carrom
