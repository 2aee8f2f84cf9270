/*
 * Waits for one restore result, from the store or from Run itself, and passes it to the callback
 * through Finish.
 */
#include "store/billing/RestoreFlow.h"

#include <utility>

namespace carrom {

RestoreFlow::RestoreFlow(StoreController& storeController, RestoreFlowCallback callback)
    : _callback(std::move(callback)), _storeController(&storeController), _controllerAlive(storeController.Alive()) {
    _subscription = _storeController->OnRestore.Subscribe([this](ProductsRestoreStatus status) { Finish(status); });
}

void RestoreFlow::Run() {
    if (!_controllerAlive.expired() && _storeController->Status() == BillingInitStatus::Success) {
        _storeController->InitiateRestore();
        return;
    }
    // Nothing was asked of the store, so no event would come; the callback runs before Run
    // returns.
    Finish(ProductsRestoreStatus::FailBillingUnavailable);
}

void RestoreFlow::Finish(ProductsRestoreStatus status) {
    // Unsubscribes first, so a restore started from inside the callback cannot end this flow
    // again.
    Dispose();
    // Copied: the callback may destroy the flow.
    auto callback = _callback;
    if (callback) callback(status);
}

void RestoreFlow::Dispose() {
    if (_subscription && !_controllerAlive.expired()) _storeController->OnRestore.Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace carrom
