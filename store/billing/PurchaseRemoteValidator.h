#pragma once
#include "engine/sdk/store/StoreTypes.h"
#include "engine/tasks/Task.h"

namespace carrom {

// A check of a delivered purchase by a server of the game's own, awaited before the purchase counts.
// The game has no such server: nothing derives from it, so no purchase fails its remote validation.
class PurchaseRemoteValidator {
public:
    virtual ~PurchaseRemoteValidator() = default;
    virtual eng::Task<bool> IsPurchaseValid(const eng::sdk::StoreProduct& purchase) = 0;
};

}  // namespace carrom
