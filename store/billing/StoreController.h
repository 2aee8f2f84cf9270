#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/store/IStore.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/BillingProductsRegistry.h"
#include "store/billing/GrantedPurchases.h"
#include "store/billing/PendingDeliveryRecord.h"
#include "store/billing/RestoreInvoker.h"
#include "store/billing/StoreListener.h"
#include "store/billing/SubscriptionHelper.h"

namespace carrom {

// The library's one contact with the store: registers the catalogue, starts the store, keeps its status,
// turns the store's callbacks into events with catalogue products, keeps each product's localized data
// and receipt, and starts purchases and restores.
//
// A delivered purchase is confirmed to the store only once it has been granted: by the purchase that
// waited for it (the caller grants as its wait ends, inside the transaction event), or, when none
// waited, by the delivery handler. One that neither granted stays pending at the store and in the
// pending-delivery record, and comes again at the next start.
class StoreController {
public:
    using DeliveryHandler = std::function<bool(BillingProduct& product)>;

    StoreController(std::shared_ptr<BillingProductsRegistry> productsRegistry,
                    std::shared_ptr<eng::sdk::IPurchasing> purchasing,
                    std::shared_ptr<IPurchaseValidator> purchaseValidator = std::make_shared<CrossPlatformValidator>());

    BillingEvent<BillingProduct&> OnEmulateRefreshProduct;
    BillingEvent<BillingInitStatus> OnInitialized;
    BillingEvent<BillingProduct*> OnTransaction;
    BillingEvent<BillingProduct*, PurchaseStatus> OnPurchaseFail;
    BillingEvent<ProductsRestoreStatus> OnRestore;

    BillingInitStatus Status() const { return _status; }
    // Expires with the controller, for the flows that borrow it.
    std::weak_ptr<const bool> Alive() const { return _alive; }
    void Initialize();
    void InitiatePurchase(const std::string& id);
    void InitiateRestore();
    void ResetProducts();
    // Marks an unusable store (no catalogue could be built): purchases fail at once as unavailable.
    void MarkFailed() { _status = BillingInitStatus::Fail; }

    // Called by the purchase that took the transaction now being raised.
    void ClaimTransaction() { _claimed = true; }
    // Whether a purchase has already taken the transaction now being raised.
    bool IsTransactionClaimed() const { return _claimed; }
    void SetDeliveryHandler(DeliveryHandler handler) { _deliveryHandler = std::move(handler); }
    // Where granted transactions are remembered; without it a kill between a grant's save and the
    // store's confirmation grants the purchase again at the next start.
    void SetGrantedPurchases(std::shared_ptr<IGrantedPurchases> granted) { _granted = std::move(granted); }
    const PendingDeliveryRecord& Record() const { return *_record; }

private:
    void HandleInitialized(eng::sdk::IStoreController& controller, eng::sdk::IExtensionProvider& extensions);
    void HandleInitializeFailed(eng::sdk::InitializationFailureReason reason);
    void HandleTransaction(const eng::sdk::StoreProduct& product);
    void HandlePurchaseFailed(const eng::sdk::StoreProduct& product, PurchaseStatus status);
    void RefreshAll();
    void Refresh(const eng::sdk::StoreProduct& product);
    void ConsumeProduct(const eng::sdk::StoreProduct& product);
    // Grants what the record holds and the store did not bring again.
    void DeliverForgotten();
    bool WasGranted(const std::string& transactionId) const;
    // Runs `grant` with the transaction remembered in the same save as its goods.
    bool Grant(const std::string& transactionId, const std::function<bool()>& grant);

    std::shared_ptr<PendingDeliveryRecord> _record = std::make_shared<PendingDeliveryRecord>();
    StoreListener _storeListener;
    std::shared_ptr<BillingProductsRegistry> _productsRegistry;
    std::shared_ptr<eng::sdk::IPurchasing> _purchasing;
    eng::sdk::IStoreController* _storeController = nullptr;  // the store's, once it has started
    eng::sdk::IExtensionProvider* _extensionProvider = nullptr;
    std::optional<eng::sdk::ConfigurationBuilder> _configurationBuilder;
    std::optional<BillingSubscriptionRefresher> _subscriptionRefresher;
    // Each restore's invoker, kept until the restore it started has been reported.
    std::vector<std::shared_ptr<RestoreInvoker>> _restoreInvokers;
    BillingInitStatus _status = BillingInitStatus::None;
    DeliveryHandler _deliveryHandler;
    std::shared_ptr<IGrantedPurchases> _granted;
    bool _claimed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace carrom
