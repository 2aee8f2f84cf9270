/*
 * Models what the player owns as id and receipt records, one list for products and one for
 * subscriptions, and declares the cache that exchanges them with BillingProduct objects. The cache
 * reads and writes a single string through IUserCacheProvider, so where that string is kept can
 * change without touching the cache. The record types offer their members to a visitor through
 * Fields, and the outer record hands over both lists the same way.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/billing/BillingProduct.h"

namespace carrom {

struct BillingProductUserCache {
    std::string _id;
    std::string _receipt;
    // Being listed is not enough to count as purchased: a record with an empty receipt answers
    // false.
    bool Purchased() const { return !_receipt.empty(); }

    // The visitor gets each key with a reference to the member, so one method can serve both
    // reading and writing. Changing a key would leave data written under the old one unmatched.
    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_receipt", _receipt);
    }
};

struct BillingSubscriptionUserCache {
    std::string _id;
    std::string _receipt;
    int64_t _expireDate = 0;  // the date-time's packed form: ticks and kind
    eng::DateTime ExpireDate() const { return eng::DateTime::FromPacked(_expireDate); }

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_receipt", _receipt);
        v("_expireDate", _expireDate);
    }
};

struct BillingUserCacheData {
    std::vector<BillingProductUserCache> _products;
    std::vector<BillingSubscriptionUserCache> _subscriptions;

    const BillingProductUserCache* GetProductCache(const std::string& id) const;
    const BillingSubscriptionUserCache* GetSubscription(const std::string& id) const;
    // Appends without looking for the id, so adding the same product twice leaves two records.
    void AddProduct(std::string id, std::string receipt) { _products.push_back({std::move(id), std::move(receipt)}); }
    void AddSubscription(std::string id, std::string receipt, eng::DateTime expireDate) {
        // Packed here pairs with FromPacked in ExpireDate; the two must stay matched for the date
        // to come back unchanged.
        _subscriptions.push_back({std::move(id), std::move(receipt), expireDate.Packed()});
    }
    void Clear() {
        _products.clear();
        _subscriptions.clear();
    }

    template <class V>
    void Fields(V& v) {
        v("_products", _products);
        v("_subscriptions", _subscriptions);
    }
};

class IUserCacheProvider {
public:
    virtual ~IUserCacheProvider() = default;
    virtual std::string Load() = 0;
    virtual void Save(const std::string& value) = 0;
};

class NoneUserCacheProvider final : public IUserCacheProvider {
public:
    std::string Load() override { return ""; }
    void Save(const std::string&) override {}
};

// The engine's stored preferences under one key, written out at once.
class PrefsUserCacheProvider final : public IUserCacheProvider {
public:
    explicit PrefsUserCacheProvider(std::string prefsKey) : _prefsKey(std::move(prefsKey)) {}
    std::string Load() override;
    void Save(const std::string& value) override;

private:
    std::string _prefsKey;
};

// The enciphered record of owned non-consumables and subscriptions, so that they count as owned before the
// store answers. Consumables are never recorded.
class BillingUserCache {
public:
    explicit BillingUserCache(std::shared_ptr<IUserCacheProvider> userCacheProvider)
        : _userCacheProvider(std::move(userCacheProvider)) {}

    void FillProductFromCache(const std::vector<std::shared_ptr<BillingProduct>>& products);
    void SaveProductsToCache(const std::vector<std::shared_ptr<BillingProduct>>& products);
    // Overwrites the stored text with an empty string, the same value NoneUserCacheProvider loads.
    // The provider is used without a null check, so it must be set.
    void Clear() { _userCacheProvider->Save(""); }

private:
    std::shared_ptr<IUserCacheProvider> _userCacheProvider;
};

}  // namespace carrom
