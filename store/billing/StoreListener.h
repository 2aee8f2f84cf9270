#pragma once
#include <memory>

#include "engine/sdk/store/IStore.h"
#include "store/billing/BillingEnums.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/PendingDeliveryRecord.h"

namespace carrom {

// Decides whether a delivered purchase is genuine.
class IPurchaseValidator {
public:
    virtual ~IPurchaseValidator() = default;
    virtual bool IsPurchaseValid(const eng::sdk::StoreProduct& product) = 0;
};

// No receipt check on the device or on a server: every purchase is taken as genuine.
class CrossPlatformValidator final : public IPurchaseValidator {
public:
    bool IsPurchaseValid(const eng::sdk::StoreProduct&) override { return true; }
};

// What the store calls back. Its start and each delivered purchase are passed on one frame later; failures
// at once. A subscriber's error is logged and never reaches the store. A genuine purchase is written to the
// pending-delivery record before anything else and left pending at the store: it is confirmed only once
// the game has granted it.
class StoreListener final : public eng::sdk::IStoreListener {
public:
    static constexpr int FramesToSkip = 1;

    StoreListener(std::shared_ptr<IPurchaseValidator> purchaseValidator, std::shared_ptr<PendingDeliveryRecord> record);
    ~StoreListener() override;

    BillingEvent<eng::sdk::IStoreController&, eng::sdk::IExtensionProvider&> onInitialized;
    BillingEvent<eng::sdk::InitializationFailureReason> onInitializeFailed;
    BillingEvent<const eng::sdk::StoreProduct&> onTransaction;
    BillingEvent<const eng::sdk::StoreProduct&, PurchaseStatus> onPurchaseFailed;

    void OnInitialized(eng::sdk::IStoreController& controller, eng::sdk::IExtensionProvider& extensions) override;
    void OnInitializeFailed(eng::sdk::InitializationFailureReason reason) override;
    void OnInitializeFailed(eng::sdk::InitializationFailureReason reason, const std::string& message) override;
    eng::sdk::PurchaseProcessingResult ProcessPurchase(const eng::sdk::StoreProduct& product) override;
    void OnPurchaseFailed(const eng::sdk::StoreProduct& product, eng::sdk::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const eng::sdk::StoreProduct& product,
                          const eng::sdk::PurchaseFailureDescription& description) override;

private:
    bool ValidatePurchase(const eng::sdk::StoreProduct& product);
    template <class F>
    static void Safe(F&& raise);

    std::shared_ptr<IPurchaseValidator> _purchaseValidator;
    std::shared_ptr<PendingDeliveryRecord> _record;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace carrom
