#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/sdk/store/IStore.h"
#include "engine/tasks/Task.h"
#include "foundation/game/ConfigAsset.h"
#include "foundation/game/GlobalConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "store/billing/BillingConfig.h"
#include "store/billing/BillingFacade.h"

namespace carrom {

// Binds the one BillingFacade, over the products the configuration names at this moment, before its
// first wait; then starts the store in the background. A catalogue that cannot be built still binds a
// facade, with no products and the store marked failed, so every screen can say the store is closed.
class BillingInstaller {
public:
    static eng::Task<> Install(eng::Container& container, const BillingConfig& billingConfig,
                               std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                               std::shared_ptr<eng::sdk::IPurchasing> purchasing,
                               StoreController::DeliveryHandler deliveryHandler = {},
                               std::shared_ptr<IGrantedPurchases> grantedPurchases = {});
    // The golden shots, the premium pass, the gem packs and the coin packs, in that order.
    static std::vector<BillingProductDefinition> CreateProducts(const GlobalConfig& config);
    static BillingProductDefinition CreateProduct(const std::string& id);
    // The desktop store, with its catalogue and prices from its settings document in `configFolder`.
    static std::shared_ptr<eng::sdk::IPurchasing> DesktopPurchasing(
        const std::filesystem::path& configFolder = ConfigAsset::Folder());
};

}  // namespace carrom
