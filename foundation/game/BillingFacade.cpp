/*
 * Collects the product ids named across the configuration and stands in for the store's start,
 * which only writes a log line.
 */
#include "foundation/game/BillingFacade.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

std::vector<std::string> BillingFacade::ProductIdsOf(const RemoteGlobalConfig& remoteGlobalConfig) {
    const GlobalConfig& config = remoteGlobalConfig.Data();
    std::vector<std::string> ids;
    // Skips empty ids and ones already listed, so the first appearance sets the place: a, b, a
    // gives a, b.
    auto add = [&](const std::string& id) {
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const auto& item : config.Shop.Gems) add(item.productid);
    for (const auto& item : config.Shop.Coins) add(item.productid);
    add(config.LuckyShot.GoldenShotsProductId);
    add(config.BattlePassConfig.PremiumPassProductId);
    for (const auto& offer : config.Offers)
        for (const auto& id : offer.ProductIds) add(id);
    return ids;
}

// Leaves _initialized false, so IsInitialized does not change after the start.
eng::Task<> BillingFacade::StartAsync() {
    eng::EngineLog::Message("BillingFacade: no store on this platform; purchases stay unavailable");
    co_return;
}

}  // namespace carrom
