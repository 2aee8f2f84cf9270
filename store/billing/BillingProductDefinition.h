#pragma once
#include <string>
#include <vector>

#include "store/billing/BillingEnums.h"

namespace carrom {

struct BillingProductStoreData {
    std::string Id;  // the store's product id
    BillingStore Store = BillingStore::None;
};

// One product of the catalogue: the id callers use, its type and its ids in the stores.
class BillingProductDefinition {
public:
    BillingProductDefinition() = default;
    BillingProductDefinition(std::string id, ProductType productType, std::vector<BillingProductStoreData> stores)
        : _id(std::move(id)), _productType(productType), _stores(std::move(stores)) {}

    const std::string& Id() const { return _id; }
    ProductType GetProductType() const { return _productType; }
    const std::vector<BillingProductStoreData>& Stores() const { return _stores; }
    // The id in that store; the catalogue id where the store has none of its own.
    const std::string& GetStoreProductId(BillingStore store) const {
        for (const auto& entry : _stores)
            if (entry.Store == store) return entry.Id;
        return _id;
    }

private:
    std::string _id;
    ProductType _productType = ProductType::Consumable;
    std::vector<BillingProductStoreData> _stores;
};

}  // namespace carrom
