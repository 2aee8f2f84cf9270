#pragma once
#include <string_view>

#include "engine/sdk/store/StoreTypes.h"

namespace carrom {

enum class BillingInitStatus { None = 0, Initializing = 1, Success = 2, Fail = 3 };

enum class PurchaseStatus {
    None = 0,
    Success = 1,
    FailBillingUnavailable = 2,
    FailExistingPurchasePending = 3,
    FailProductUnavailable = 4,
    FailSignatureInvalid = 5,
    FailUserCancelled = 6,
    FailPaymentDeclined = 7,
    FailDuplicateTransaction = 8,
    FailUnknown = 9,
    FailLocalValidation = 10,
    FailRemoteValidation = 11,
};

enum class ProductsRestoreStatus { None = 0, Success = 1, FailBillingUnavailable = 2, FailUnknown = 3 };
enum class BillingStore { None = 0, GooglePlay = 1, AppleAppStore = 2 };
enum class BillingProductStatus { None = 0, Purchased = 1, NotPurchased = 2 };
// Flags.
enum class BillingSubscriptionStatus : int { None = 0, Subscribed = 1, Expired = 2, FreeTrial = 4 };
constexpr BillingSubscriptionStatus operator|(BillingSubscriptionStatus a, BillingSubscriptionStatus b) {
    return static_cast<BillingSubscriptionStatus>(static_cast<int>(a) | static_cast<int>(b));
}
enum class BillingSubscriptionDuration { None = 0, Week = 1, Month = 2, Year = 3 };

using ProductType = eng::sdk::ProductType;

namespace BillingEnumExtension {

// Reasons 0..7 in the store's order become the statuses from FailBillingUnavailable on; a reason this
// library does not know (a newer store's) is FailUnknown, so no purchase is left waiting on it.
constexpr PurchaseStatus ToPurchaseStatus(eng::sdk::PurchaseFailureReason reason) {
    const int value = static_cast<int>(reason);
    if (value < 0 || value > 7) return PurchaseStatus::FailUnknown;
    return static_cast<PurchaseStatus>(value + 2);
}

// The desktop build has no phone store: its products use their catalogue ids.
constexpr BillingStore RuntimePlatformToStore() {
#if defined(__ANDROID__)
    return BillingStore::GooglePlay;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
    return BillingStore::AppleAppStore;
#else
    return BillingStore::None;
#endif
}

std::string_view Name(BillingInitStatus status);
std::string_view Name(PurchaseStatus status);

}  // namespace BillingEnumExtension

inline BillingSubscriptionStatus WithFlag(BillingSubscriptionStatus status, BillingSubscriptionStatus mask,
                                          bool value) {
    return value ? status | mask : status;
}

}  // namespace carrom
