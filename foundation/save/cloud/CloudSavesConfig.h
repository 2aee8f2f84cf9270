#pragma once
#include <memory>
#include <string_view>

#include "engine/tasks/Task.h"
#include "foundation/save/cloud/ICloudSavesComparer.h"
#include "foundation/save/cloud/ICloudSavesProvider.h"
#include "foundation/save/local/UserFilesConfig.h"

namespace carrom {

// The front end of cloud saves over a pluggable provider; without one, a provider that always fails.
class CloudSavesConfig {
public:
    explicit CloudSavesConfig(std::shared_ptr<UserFilesConfig> userFilesConfig);

    ICloudSavesProvider& Provider();
    void SetProvider(std::shared_ptr<ICloudSavesProvider> provider) { _provider = std::move(provider); }

    // Puts this device's dump in the arguments and hands them to the provider.
    eng::Task<SavingStatus> Save(CloudArgs cloudArgs);
    eng::Task<LoadResponse> Load(CloudArgs cloudArgs);
    ComparisonResult Compare(const ICloudSavesComparer& comparer, std::string_view remoteData) const;
    // Restores the remote dump, then reloads every user file.
    void ApplyRemoteSave(std::string_view remoteData);

private:
    std::shared_ptr<UserFilesConfig> _userFilesConfig;
    std::shared_ptr<ICloudSavesProvider> _provider;
};

}  // namespace carrom
