/*
 * Forwards the store's start events to a callback, guarding the borrowed controller with a weak
 * pointer.
 */
#include "store/billing/InitializeFlow.h"

#include <utility>

namespace carrom {

InitializeFlow::InitializeFlow(StoreController& storeController, InitializeFlowCallback callback)
    : _callback(std::move(callback)), _storeController(&storeController), _controllerAlive(storeController.Alive()) {
    _subscription = _storeController->OnInitialized.Subscribe([this](BillingInitStatus status) {
        // Copied: the callback may destroy the flow.
        auto callback = _callback;
        if (callback) callback(status);
    });
}

void InitializeFlow::Run() {
    // An expired pointer means the controller is gone, and _storeController must not be touched.
    if (!_controllerAlive.expired()) _storeController->Initialize();
}

void InitializeFlow::Dispose() {
    if (_subscription && !_controllerAlive.expired()) _storeController->OnInitialized.Unsubscribe(_subscription);
    // Zero marks it as unsubscribed, so the destructor's Dispose does nothing after an earlier
    // one.
    _subscription = 0;
}

}  // namespace carrom
