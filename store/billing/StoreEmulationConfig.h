#pragma once
#include <vector>

#include "store/billing/BillingProduct.h"
#include "store/billing/BillingUserCache.h"

namespace carrom {

// Stands in for the store in tools and tests: fixed answers, and a record of owned products.
class IStoreEmulator {
public:
    virtual ~IStoreEmulator() = default;
    virtual void FillProduct(BillingProduct& product) = 0;
    virtual void ReportTransaction(BillingProduct& product) = 0;
    virtual PurchaseStatus EmulatePurchaseStatus() const = 0;
    virtual ProductsRestoreStatus EmulateRestoreStatus() const = 0;
};

class StoreEmulationConfig final : public IStoreEmulator {
public:
    bool _enabled = true;
    PurchaseStatus _emulatePurchaseStatus = PurchaseStatus::None;
    ProductsRestoreStatus _emulateRestoreStatus = ProductsRestoreStatus::None;
    int _subscriptionEmulateMinutes = 5;
    int _unsubscribeEmulateMinutes = 1;
    std::vector<BillingProductUserCache> _products;
    std::vector<BillingSubscriptionUserCache> _subscriptions;

    void FillProduct(BillingProduct& product) override;
    void ReportTransaction(BillingProduct& product) override;
    // Given whether or not the emulator is enabled.
    PurchaseStatus EmulatePurchaseStatus() const override { return _emulatePurchaseStatus; }
    ProductsRestoreStatus EmulateRestoreStatus() const override { return _emulateRestoreStatus; }
    void Save() {}
};

}  // namespace carrom
