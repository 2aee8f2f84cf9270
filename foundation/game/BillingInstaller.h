#pragma once
#include <memory>

#include "engine/di/Container.h"
#include "engine/tasks/Task.h"
#include "foundation/game/BillingConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

// Binds the one BillingFacade, over the products the configuration names at this moment, before its
// first wait; then starts the store in the background. A failure there ends only that work.
class BillingInstaller {
public:
    static eng::Task<> Install(eng::Container& container, const BillingConfig& billingConfig,
                               std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
};

}  // namespace carrom
