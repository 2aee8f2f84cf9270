#pragma once
#include <functional>
#include <memory>

#include "store/billing/BillingEnums.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/StoreController.h"

namespace carrom {

// A restore reported through a callback instead of a task: the first restore the store reports ends it,
// whoever asked for it. The store controller is borrowed from the facade, which owns it for the run.
class RestoreFlow {
public:
    using RestoreFlowCallback = std::function<void(ProductsRestoreStatus status)>;

    RestoreFlow(StoreController& storeController, RestoreFlowCallback callback);
    ~RestoreFlow() { Dispose(); }
    RestoreFlow(const RestoreFlow&) = delete;
    RestoreFlow& operator=(const RestoreFlow&) = delete;

    // Restores when the store has started; otherwise ends at once with FailBillingUnavailable.
    void Run();
    void Dispose();

private:
    void Finish(ProductsRestoreStatus status);

    RestoreFlowCallback _callback;
    StoreController* _storeController;
    std::weak_ptr<const bool> _controllerAlive;
    BillingEvent<>::Id _subscription = 0;
};

}  // namespace carrom
