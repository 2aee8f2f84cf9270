#pragma once
#include <string>

namespace eng::sdk {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Why a purchase failed, in the order stores report it.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

// What the listener tells the store about a delivered purchase: done with it, or keep it until
// ConfirmPendingPurchase (and deliver it again at the next start if that never comes).
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    // The store's own document of the product (a subscription's periods among its members); empty when
    // the store gives none.
    std::string originalJson;
};

// A product as the store knows it, with the receipt and transaction of its latest purchase.
struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    std::string receipt;
    std::string transactionID;
    bool HasReceipt() const { return !receipt.empty(); }
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

}  // namespace eng::sdk
