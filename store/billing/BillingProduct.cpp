/*
 * Writes store receipts into a product, clears them again and formats its subscription state for
 * the log. The receipt belongs to this one object, while purchase and subscription data are
 * reached through pointers that may be shared, so a write there can show in other products.
 */
#include "store/billing/BillingProduct.h"

#include <cstdio>

namespace carrom {

void BillingProduct::SetReceipt(const std::string& receipt, const std::string& transaction) {
    _receipt = receipt;
    _googlePlayReceipt = GooglePlayBillingReceipt(receipt);
    switch (_definition.GetProductType()) {
        case ProductType::NonConsumable:
            PurchaseData().Receipt = receipt;
            PurchaseData().Transaction = transaction;
            // An empty receipt leaves the status as it was, although the stored receipt and
            // transaction have just been overwritten.
            if (!receipt.empty()) PurchaseData().Status = BillingProductStatus::Purchased;
            break;
        case ProductType::Subscription:
            SubscriptionData().Receipt = receipt;
            SubscriptionData().Transaction = transaction;
            break;
        case ProductType::Consumable:
            break;
    }
}

void BillingProduct::Reset() {
    _receipt.clear();
    _googlePlayReceipt = GooglePlayBillingReceipt();
    // Assigns through the shared pointers, so products with the same store id are reset too. The
    // definition and the localized data stay.
    PurchaseData() = {};
    SubscriptionData() = {};
}

std::string BillingProduct::FormatLog() const {
    // The index is read as three bits, 1 for Subscribed, 2 for Expired and 4 for FreeTrial, so 5
    // gives "Subscribed, FreeTrial". The mask below keeps it within these eight names.
    static constexpr const char* names[] = {"None",
                                            "Subscribed",
                                            "Expired",
                                            "Subscribed, Expired",
                                            "FreeTrial",
                                            "Subscribed, FreeTrial",
                                            "Expired, FreeTrial",
                                            "Subscribed, Expired, FreeTrial"};
    const eng::DateTime& date = SubscriptionData().ExpireDate;
    char when[64];
    std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", date.Day(), date.Month(), date.Year(),
                  date.Hour(), date.Minute(), date.Second());
    return "Subscription: " + _definition.Id() + ", Status: \"" +
           names[static_cast<int>(SubscriptionData().Status) & 7] + "\", Expire Date: \"" + when + "\"";
}

}  // namespace carrom
