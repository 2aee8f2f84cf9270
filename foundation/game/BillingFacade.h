#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace carrom {

class RemoteGlobalConfig;

// Real-money purchases. Until the store is in the game it knows the products the configuration names
// and starts nothing: no product is ever on sale.
class BillingFacade {
public:
    explicit BillingFacade(std::vector<std::string> productIds) : _productIds(std::move(productIds)) {}

    // Every product id the configuration names, once each, in the order met: gem and coin packs, the
    // golden shots, the premium pass, then the offers.
    static std::vector<std::string> ProductIdsOf(const RemoteGlobalConfig& remoteGlobalConfig);

    const std::vector<std::string>& ProductIds() const { return _productIds; }
    bool IsInitialized() const { return _initialized; }

    eng::Task<> StartAsync();

private:
    std::vector<std::string> _productIds;
    bool _initialized = false;
};

}  // namespace carrom
