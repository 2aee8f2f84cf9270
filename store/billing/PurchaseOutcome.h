#pragma once
#include <memory>

#include "foundation/game/UserStats.h"
#include "framework/core/IEventBus.h"
#include "store/billing/BillingEnums.h"
#include "store/billing/BillingProduct.h"

namespace carrom {

// What every screen that sells for real money does with a purchase's answer, apart from the grant:
// Success reports "purchase"; a cancel does nothing; any other answer reports "invalid_purchase" (when the
// product is known) and asks for the fail popup.
void ReportPurchaseOutcome(PurchaseStatus status, const BillingProduct* product, const UserStats& stats,
                           IEventBus* eventBus);

}  // namespace carrom
