#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/store/IStore.h"
#include "engine/tasks/Task.h"
#include "store/billing/BillingConfig.h"
#include "store/billing/BillingEvent.h"
#include "store/billing/BillingProductsRegistry.h"
#include "store/billing/BillingUserCache.h"
#include "store/billing/StoreController.h"

namespace carrom {

// Everything the game does with real money: the catalogue, the store's start and readiness, products
// with their localized prices, purchases, restores and the owned-product cache.
class BillingFacade {
public:
    static constexpr const char* CacheKey = "StoreCache";

    BillingFacade(const BillingConfig& config, std::shared_ptr<eng::sdk::IPurchasing> purchasing);
    BillingFacade(const BillingConfig& config, const std::vector<BillingProductDefinition>& definitions,
                  std::shared_ptr<eng::sdk::IPurchasing> purchasing);
    // With an emulator: for tools and tests only.
    static std::shared_ptr<BillingFacade> WithEmulator(const std::vector<BillingProductDefinition>& definitions,
                                                       bool enableLocalCache, std::shared_ptr<IStoreEmulator> emulator,
                                                       std::shared_ptr<eng::sdk::IPurchasing> purchasing);

    BillingEvent<BillingInitStatus> OnInitialized;
    BillingEvent<BillingProduct*> OnTransaction;
    BillingEvent<BillingProduct*, PurchaseStatus> OnPurchaseFail;
    BillingEvent<ProductsRestoreStatus> OnRestore;

    BillingInitStatus InitStatus() const { return _storeController->Status(); }
    void Initialize() { _storeController->Initialize(); }
    eng::Task<> InitializeAsync();
    // Until the store has started or failed, tested each frame; no time-out, starts nothing.
    eng::Task<> WaitInitialize();
    std::shared_ptr<BillingProduct> GetProduct(const std::string& id) const { return (*_productsRegistry)[id]; }
    std::vector<std::shared_ptr<BillingProduct>> GetPurchasedProducts() const;
    const std::vector<std::shared_ptr<BillingProduct>>& Products() const { return _products; }
    // After the store's start; PurchaseAsyncWizard starts it first. One purchase per product at a time.
    eng::Task<PurchaseStatus> PurchaseAsync(std::string id);
    eng::Task<ProductsRestoreStatus> RestoreAsync();
    void ClearUserCache();
    void DebugForceTransaction(BillingProduct& product);

    // Grants a paid product that no purchase waited for (one from an earlier run, or one whose wait
    // ended); true when granted and saved.
    void SetDeliveryHandler(StoreController::DeliveryHandler handler) {
        _storeController->SetDeliveryHandler(std::move(handler));
    }
    void SetGrantedPurchases(std::shared_ptr<IGrantedPurchases> granted) {
        _storeController->SetGrantedPurchases(std::move(granted));
    }
    // A store that cannot be used this run: purchases fail at once as unavailable.
    void MarkUnavailable() { _storeController->MarkFailed(); }
    StoreController& Controller() { return *_storeController; }

    // Waits of the wizards: for the store's start and for the store's answer to a purchase (real time).
    double InitializeTimeoutSeconds = 30;
    double PurchaseTimeoutSeconds = 600;

private:
    BillingFacade(const std::vector<BillingProductDefinition>& definitions, bool enableLocalCache,
                  std::shared_ptr<IStoreEmulator> emulator, std::shared_ptr<eng::sdk::IPurchasing> purchasing);

    std::shared_ptr<BillingProductsRegistry> _productsRegistry;
    std::unique_ptr<StoreController> _storeController;
    std::unique_ptr<BillingUserCache> _billingUserCache;
    std::shared_ptr<IStoreEmulator> _storeEmulator;
    std::vector<std::shared_ptr<BillingProduct>> _products;
    std::set<std::string> _purchasing;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Starts the store when nobody has, and waits for it; Initializing when the wait timed out.
class InitializeAsyncWizard {
public:
    explicit InitializeAsyncWizard(BillingFacade& billingFacade) : _billingFacade(&billingFacade) {}
    eng::Task<BillingInitStatus> RunAsync();

private:
    BillingFacade* _billingFacade;
};

// One real-money purchase: starts the store if needed, then buys. On Success the caller grants the goods
// before it awaits anything else: the store is told the purchase is done once that grant has run.
class PurchaseAsyncWizard {
public:
    PurchaseAsyncWizard(BillingFacade& billingFacade, std::string id)
        : _id(std::move(id)), _billingFacade(&billingFacade) {}
    PurchaseAsyncWizard(const std::shared_ptr<BillingFacade>& billingFacade, std::string id)
        : PurchaseAsyncWizard(*billingFacade, std::move(id)) {}
    eng::Task<PurchaseStatus> RunAsync();

private:
    std::string _id;
    BillingFacade* _billingFacade;
};

// A purchase that does not keep the store up across the store's answer: when the store goes mid-purchase
// (the game quits), the wait is dropped with it instead of holding it for ever, and a purchase paid but
// not yet confirmed is granted at the next start. The store is held only while it starts.
eng::Task<PurchaseStatus> PurchaseUnheldAsync(std::weak_ptr<BillingFacade> billingFacade, std::string id);

class RestoreAsyncWizard {
public:
    explicit RestoreAsyncWizard(BillingFacade& billingFacade) : _billingFacade(&billingFacade) {}
    eng::Task<ProductsRestoreStatus> Run();

private:
    BillingFacade* _billingFacade;
};

}  // namespace carrom
