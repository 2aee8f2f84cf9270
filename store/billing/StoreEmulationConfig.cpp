/*
 * Plays the store's memory of what is owned. ReportTransaction writes a bought product into one of
 * two lists, and FillProduct later copies the matching entry back onto a product with the same
 * catalogue id. Consumables are not kept. While the emulator is disabled, both calls leave
 * everything as it was.
 */
#include "store/billing/StoreEmulationConfig.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"

namespace carrom {

void StoreEmulationConfig::ReportTransaction(BillingProduct& product) {
    if (!_enabled) return;
    const std::string& id = product.Definition().Id();
    switch (product.Definition().GetProductType()) {
        case ProductType::Subscription: {
            // The old entry goes first, so a repeated purchase replaces it instead of leaving two
            // entries for one id.
            std::erase_if(_subscriptions, [&](const BillingSubscriptionUserCache& e) { return e._id == id; });
            // With the default 5 minutes, a purchase at 12:00 expires at 12:05. Buying again at
            // 12:03 moves the expiry to 12:08: time left over is not added.
            const eng::DateTime expiry(
                eng::Clock::UtcNow().Ticks() + eng::TimeSpan::FromMinutes(_subscriptionEmulateMinutes).Ticks(),
                eng::DateTimeKind::Utc);
            _subscriptions.push_back({id, product.SubscriptionData().Receipt, expiry.Packed()});
            break;
        }
        case ProductType::NonConsumable:
            std::erase_if(_products, [&](const BillingProductUserCache& e) { return e._id == id; });
            _products.push_back({id, product.PurchaseData().Receipt});
            break;
        case ProductType::Consumable:
            break;
    }
}

void StoreEmulationConfig::FillProduct(BillingProduct& product) {
    if (!_enabled) return;
    const std::string& id = product.Definition().Id();
    for (const auto& entry : _products) {
        if (entry._id != id) continue;
        product.PurchaseData().Receipt = entry._receipt;
        product.PurchaseData().Status =
            entry.Purchased() ? BillingProductStatus::Purchased : BillingProductStatus::NotPurchased;
        break;
    }
    for (const auto& entry : _subscriptions) {
        if (entry._id != id) continue;
        product.SubscriptionData().Receipt = entry._receipt;
        product.SubscriptionData().ExpireDate = entry.ExpireDate();
        // Judged against the clock at each fill, so a stored entry turns from subscribed to
        // expired without being rewritten. At the exact expiry tick it is already expired.
        product.SubscriptionData().Status = eng::Clock::UtcNow().Ticks() < entry.ExpireDate().Ticks()
                                                ? BillingSubscriptionStatus::Subscribed
                                                : BillingSubscriptionStatus::Expired;
        break;
    }
}

}  // namespace carrom
