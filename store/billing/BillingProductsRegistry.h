#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/billing/BillingProduct.h"

namespace carrom {

// Purchase and subscription data kept per store product id.
struct BillingProductUserData {
    BillingProductDefinition Definition;
    std::shared_ptr<BillingProductPurchaseData> PurchaseData;
    std::shared_ptr<BillingProductSubscriptionData> SubscriptionData;
};

// The catalogue for one store: products by catalogue id in catalogue order, and by store id.
class BillingProductsRegistry {
public:
    BillingProductsRegistry(BillingStore store, const std::vector<BillingProductDefinition>& definitions);

    const std::vector<std::shared_ptr<BillingProduct>>& Products() const { return _ordered; }
    std::shared_ptr<BillingProduct> operator[](const std::string& id) const;
    // "" (with an error in the log) for an id the catalogue lacks.
    std::string GetStoreProductId(const std::string& id) const;
    std::shared_ptr<BillingProduct> FindProduct(const std::string& storeProductId) const;
    void FindProducts(const std::vector<std::string>& storeIds,
                      std::set<std::shared_ptr<BillingProduct>>& result) const;
    BillingStore Store() const { return _store; }

private:
    std::map<std::string, BillingProductUserData> _storeRegistry;
    std::map<std::string, std::shared_ptr<BillingProduct>> _products;
    std::vector<std::shared_ptr<BillingProduct>> _ordered;
    BillingStore _store;
};

}  // namespace carrom
