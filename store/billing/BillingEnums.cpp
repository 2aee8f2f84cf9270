/*
 * Gives billing statuses readable names, for example for log lines. The views point at string
 * literals, so they stay valid for the whole run, and a value outside the enum gives an empty
 * name.
 */
#include "store/billing/BillingEnums.h"

namespace carrom::BillingEnumExtension {

std::string_view Name(BillingInitStatus status) {
    switch (status) {
        case BillingInitStatus::None:
            return "None";
        case BillingInitStatus::Initializing:
            return "Initializing";
        case BillingInitStatus::Success:
            return "Success";
        case BillingInitStatus::Fail:
            return "Fail";
    }
    return "";
}

std::string_view Name(PurchaseStatus status) {
    // The position is the enum's number: 1 gives "Success" and 7 gives "FailPaymentDeclined". A
    // new status needs its name at the matching place, or the later names shift.
    static constexpr std::string_view names[] = {"None",
                                                 "Success",
                                                 "FailBillingUnavailable",
                                                 "FailExistingPurchasePending",
                                                 "FailProductUnavailable",
                                                 "FailSignatureInvalid",
                                                 "FailUserCancelled",
                                                 "FailPaymentDeclined",
                                                 "FailDuplicateTransaction",
                                                 "FailUnknown",
                                                 "FailLocalValidation",
                                                 "FailRemoteValidation"};
    const auto index = static_cast<size_t>(status);
    // A negative value becomes a huge index in the cast, so this one comparison covers both ends.
    return index < std::size(names) ? names[index] : "";
}

}  // namespace carrom::BillingEnumExtension
