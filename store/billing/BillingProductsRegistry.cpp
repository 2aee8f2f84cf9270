/*
 * Builds the catalogue in two passes and answers lookups by catalogue id or store id. The first
 * pass makes one set of ownership data per store id, and the second hands it to each product with
 * that store id, so entries for the same store item share what the player owns. In both passes the
 * first entry wins and a duplicate is logged.
 */
#include "store/billing/BillingProductsRegistry.h"

#include "engine/log/Log.h"

namespace carrom {

BillingProductsRegistry::BillingProductsRegistry(BillingStore store,
                                                 const std::vector<BillingProductDefinition>& definitions)
    : _store(store) {
    for (const auto& definition : definitions) {
        const std::string& storeId = definition.GetStoreProductId(store);
        auto found = _storeRegistry.find(storeId);
        if (found != _storeRegistry.end()) {
            eng::EngineLog::Error("duplicate product store id: " + storeId + " -> " + found->second.Definition.Id() +
                                  ", " + definition.Id());
            // Skips only the store entry; the definition can still become a product below. With
            // "a" and "b" both on store id "x", two products share one set of data, and
            // FindProduct("x") gives "a".
            continue;
        }
        _storeRegistry.emplace(storeId,
                               BillingProductUserData{definition, std::make_shared<BillingProductPurchaseData>(),
                                                      std::make_shared<BillingProductSubscriptionData>()});
    }
    for (const auto& definition : definitions) {
        if (_products.count(definition.Id())) {
            eng::EngineLog::Error("duplicate product id: " + definition.Id());
            continue;
        }
        // The lookup cannot miss, because the first pass entered the store id of each definition,
        // or found it already there.
        const BillingProductUserData& data = _storeRegistry.at(definition.GetStoreProductId(store));
        auto product = std::make_shared<BillingProduct>(definition, data.PurchaseData, data.SubscriptionData);
        _products.emplace(definition.Id(), product);
        // The map sorts by id, so this list is what preserves the catalogue order.
        _ordered.push_back(product);
    }
}

std::shared_ptr<BillingProduct> BillingProductsRegistry::operator[](const std::string& id) const {
    auto it = _products.find(id);
    return it == _products.end() ? nullptr : it->second;
}

std::string BillingProductsRegistry::GetStoreProductId(const std::string& id) const {
    auto product = (*this)[id];
    if (!product) {
        eng::EngineLog::Error("No product with id: " + id);
        return "";
    }
    return product->Definition().GetStoreProductId(_store);
}

std::shared_ptr<BillingProduct> BillingProductsRegistry::FindProduct(const std::string& storeProductId) const {
    auto it = _storeRegistry.find(storeProductId);
    return it == _storeRegistry.end() ? nullptr : (*this)[it->second.Definition.Id()];
}

// Adds to what the result already holds. Unknown store ids are skipped without a log entry, and
// the set keeps a product once however often its id is repeated.
void BillingProductsRegistry::FindProducts(const std::vector<std::string>& storeIds,
                                           std::set<std::shared_ptr<BillingProduct>>& result) const {
    for (const auto& id : storeIds)
        if (auto product = FindProduct(id)) result.insert(product);
}

}  // namespace carrom
