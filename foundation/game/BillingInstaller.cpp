/*
 * Gathers the product ids, binds a facade that holds them and then awaits its start.
 */
#include "foundation/game/BillingInstaller.h"

#include "foundation/game/BillingFacade.h"

namespace carrom {

eng::Task<> BillingInstaller::Install(eng::Container& container, const BillingConfig& /*billingConfig*/,
                                      std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig) {
    auto facade = std::make_shared<BillingFacade>(BillingFacade::ProductIdsOf(*remoteGlobalConfig));
    container.Bind<BillingFacade>().FromInstance(facade);
    // The coroutine's own pointer keeps the facade alive until the start ends.
    co_await facade->StartAsync();
}

}  // namespace carrom
