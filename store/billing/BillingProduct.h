/*
 * Holds the run-time state of a catalogue product: definition, localized store data, last receipt
 * and ownership. The ownership blocks sit behind shared pointers handed in at construction, so one
 * purchase can show in several products, while the other members belong to each object. SetReceipt
 * writes to both kinds of state.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "store/billing/BillingProductDefinition.h"
#include "store/billing/GooglePlayBillingReceipt.h"

namespace carrom {

// The store's localized data of a product.
struct BillingProductMetaData {
    std::string IsoCurrencyCode;
    std::string LocalizedPriceString;
    double LocalizedPrice = 0;
    std::string LocalizedTitle;
    std::string LocalizedDescription;

    // The numeric price is not tested: four filled texts with a price of 0 count as valid, and one
    // blank text makes the whole invalid.
    bool IsValid() const {
        return !LocalizedTitle.empty() && !LocalizedDescription.empty() && !IsoCurrencyCode.empty() &&
               !LocalizedPriceString.empty();
    }
};

// What the player owns of a non-consumable.
struct BillingProductPurchaseData {
    std::string Transaction;
    std::string Receipt;
    BillingProductStatus Status = BillingProductStatus::None;
};

// SetReceipt fills only the two texts here; loading the user cache sets the status and the expiry
// date together.
struct BillingProductSubscriptionData {
    std::string Transaction;
    std::string Receipt;
    BillingSubscriptionStatus Status = BillingSubscriptionStatus::None;
    eng::DateTime ExpireDate;
};

// One catalogue product at run time. Purchase and subscription data may be shared with products that
// have the same store id.
class BillingProduct {
public:
    // Both pointers must be non-null, since the accessors dereference them without a test.
    BillingProduct(BillingProductDefinition definition, std::shared_ptr<BillingProductPurchaseData> purchaseData,
                   std::shared_ptr<BillingProductSubscriptionData> subscriptionData)
        : _definition(std::move(definition)),
          _purchaseData(std::move(purchaseData)),
          _subscriptionData(std::move(subscriptionData)) {}

    const BillingProductDefinition& Definition() const { return _definition; }
    BillingProductMetaData& MetaData() { return _metaData; }
    const BillingProductMetaData& MetaData() const { return _metaData; }
    BillingProductPurchaseData& PurchaseData() { return *_purchaseData; }
    const BillingProductPurchaseData& PurchaseData() const { return *_purchaseData; }
    BillingProductSubscriptionData& SubscriptionData() { return *_subscriptionData; }
    const BillingProductSubscriptionData& SubscriptionData() const { return *_subscriptionData; }
    // The text of the last SetReceipt on this object, kept for consumables too. A product sharing
    // the purchase data can hold a different one.
    const std::string& Receipt() const { return _receipt; }
    const GooglePlayBillingReceipt& GetGooglePlayBillingReceipt() const { return _googlePlayReceipt; }

    void SetReceipt(const std::string& receipt, const std::string& transaction);
    void Reset();
    std::string FormatLog() const;

private:
    BillingProductDefinition _definition;
    BillingProductMetaData _metaData;
    std::shared_ptr<BillingProductPurchaseData> _purchaseData;
    std::shared_ptr<BillingProductSubscriptionData> _subscriptionData;
    std::string _receipt;
    // Rebuilt wherever _receipt changes, so the two stay in step.
    GooglePlayBillingReceipt _googlePlayReceipt;
};

}  // namespace carrom
