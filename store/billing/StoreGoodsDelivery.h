#pragma once
#include <memory>

#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "store/billing/BillingProduct.h"

namespace carrom {

// Grants a paid product that no screen waited for: a purchase from an earlier run that was paid but not
// granted, or one whose wait ended before the store answered. Gem and coin packs and golden shots are
// credited and saved; other products are left for the screen that sells them.
class StoreGoodsDelivery {
public:
    StoreGoodsDelivery(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<RemoteGlobalConfig> config)
        : _userSaveFile(std::move(userSaveFile)), _config(std::move(config)) {}

    // True when the goods were credited and saved.
    bool Deliver(const BillingProduct& product);

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _config;
};

}  // namespace carrom
