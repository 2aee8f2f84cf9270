#pragma once
#include <functional>
#include <memory>

#include "store/billing/BillingEnums.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/StoreController.h"

namespace carrom {

// The store's start reported through a callback instead of a task. The flow listens from its
// construction until it is disposed and hands on every start it hears, not only the one it asked for.
// The store controller is borrowed: the facade owns it for the whole run; a flow that outlives it only
// stops listening.
class InitializeFlow {
public:
    using InitializeFlowCallback = std::function<void(BillingInitStatus status)>;

    InitializeFlow(StoreController& storeController, InitializeFlowCallback callback);
    ~InitializeFlow() { Dispose(); }
    InitializeFlow(const InitializeFlow&) = delete;
    InitializeFlow& operator=(const InitializeFlow&) = delete;

    // Starts the store whatever its status: a store that has started is started again.
    void Run();
    void Dispose();

private:
    InitializeFlowCallback _callback;
    StoreController* _storeController;
    std::weak_ptr<const bool> _controllerAlive;
    BillingEvent<>::Id _subscription = 0;
};

}  // namespace carrom
