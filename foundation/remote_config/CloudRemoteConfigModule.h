#pragma once
#include "foundation/remote_config/IRemoteConfigModule.h"

namespace carrom {

// The remote-configuration module over the hosted service. It keeps nothing itself: the service holds
// the fetched and the active values, so a module replaced by a newer one can finish its work safely.
class CloudRemoteConfigModule final : public IRemoteConfigModule {
public:
    // In the background: once the services are available, says so and fetches.
    void Initialize() override;
    eng::Task<bool> Fetch() override;
    bool TryGetValue(const std::string& key, std::string& value) override;

private:
    static eng::Task<> InitializeAsync();
    static eng::Task<bool> FetchAsync();
};

}  // namespace carrom
