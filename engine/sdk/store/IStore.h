#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/store/StoreTypes.h"

namespace eng::sdk {

// The store as a started store offers it.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* WithStoreId(const std::string& storeSpecificId) const = 0;
    virtual void InitiatePurchase(const std::string& storeSpecificId) = 0;
    // Done with a purchase that processing left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// Store-specific extras, found by casting to the extra's interface.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// A store whose consumables stay owned until they are consumed by their purchase token (the phone
// store's billing client). The answer comes once, on the main thread: 0 when consumed.
class IPurchaseConsumer {
public:
    static constexpr int Ok = 0;
    static constexpr int ItemNotOwned = 8;
    using ConsumeCallback = std::function<void(int responseCode, const std::string& debugMessage)>;

    virtual ~IPurchaseConsumer() = default;
    virtual void ConsumeAsync(const std::string& purchaseToken, ConsumeCallback done) = 0;
};

// The Apple store's extras: the transactions of an earlier install brought again (the answer comes once,
// on the main thread: whether the store could do it), and its subscriptions' introductory prices as
// documents by store id.
class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool succeeded)> done) = 0;
    virtual std::map<std::string, std::string> GetIntroductoryPriceDictionary() = 0;
};

// What the store calls back, always on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

// The products to sell, by store id and type.
class ConfigurationBuilder {
public:
    struct Entry {
        std::string storeSpecificId;
        ProductType type;
    };
    ConfigurationBuilder& AddProduct(std::string storeSpecificId, ProductType type) {
        _products.push_back({std::move(storeSpecificId), type});
        return *this;
    }
    const std::vector<Entry>& Products() const { return _products; }

private:
    std::vector<Entry> _products;
};

// The purchase package: starts the store for a listener. The listener must outlive the store's use of it.
class IPurchasing {
public:
    virtual ~IPurchasing() = default;
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
};

}  // namespace eng::sdk
