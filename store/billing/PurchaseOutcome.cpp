/*
 * Turns a purchase's final status into an analytics report and, on failure, a popup request on the
 * event bus. The two are independent: either one can be skipped while the other still happens.
 */
#include "store/billing/PurchaseOutcome.h"

#include "foundation/game/CarromAnalytics.h"
#include "framework/ui/ShowFailPopupMessage.h"

namespace carrom {

void ReportPurchaseOutcome(PurchaseStatus status, const BillingProduct* product, const UserStats& stats,
                           IEventBus* eventBus) {
    // Leaves before both steps, as a cancel is the player's own choice.
    if (status == PurchaseStatus::FailUserCancelled) return;
    if (product) {
        const auto& meta = product->MetaData();
        const float price = static_cast<float>(meta.LocalizedPrice);
        if (status == PurchaseStatus::Success)
            CarromAnalytics::ReportSuccessPurchase(product->Definition().Id(), meta.IsoCurrencyCode, price,
                                                   product->PurchaseData().Transaction, stats);
        else
            CarromAnalytics::ReportFailedPurchase(product->Definition().Id(), meta.IsoCurrencyCode, price,
                                                  product->PurchaseData().Transaction, stats);
    }
    // Stands outside the product check, so a failure without a known product still asks for the
    // popup.
    if (status != PurchaseStatus::Success && eventBus) eventBus->Post(ShowFailPopupMessage{});
}

}  // namespace carrom
