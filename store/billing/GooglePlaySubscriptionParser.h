#pragma once
#include <string>

#include "engine/sdk/store/SubscriptionInfo.h"

namespace carrom {

// A subscription's facts from a phone-store receipt: whether it renews, when it was bought, and what its
// developer payload says of trials and upgrades. A receipt that lacks any of them gives its default
// (false, the start of 1970, empty); the parse never throws. The periods come from the product, not the
// receipt: the record has none until they are set.
namespace GooglePlaySubscriptionParser {

eng::sdk::SubscriptionInfo Parse(const std::string& receipt, const std::string& sku);

}  // namespace GooglePlaySubscriptionParser

}  // namespace carrom
