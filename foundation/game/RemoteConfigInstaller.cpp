/*
 * Applies the stored configuration at start-up, then once more if a background fetch succeeds.
 * Both runs take the same path, so consumers must cope with repeated calls.
 */
#include "foundation/game/RemoteConfigInstaller.h"

#include <exception>

#include "engine/log/Log.h"
#include "foundation/remote_config/RemoteConfigManager.h"

namespace carrom {

RemoteConfigInstaller::RemoteConfigInstaller(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                             std::vector<Consumer> consumers)
    : _targets(std::make_shared<Targets>(Targets{std::move(remoteGlobalConfig), std::move(consumers)})) {}

void RemoteConfigInstaller::Initialize() {
    // Comes first, since the fetch goes through the manager's current instance.
    RemoteConfigManager::Initialize();
    eng::Forget(FetchAndApplyAsync(_targets));
    UpdateRemoteData();
}

void RemoteConfigInstaller::UpdateRemoteData() {
    Apply(*_targets);
}

void RemoteConfigInstaller::Apply(Targets& targets) {
    // Loaded before the loop so that each consumer reads the refilled record; empty consumers are
    // skipped.
    targets.config->Load();
    for (auto& consumer : targets.consumers)
        if (consumer) consumer(*targets.config);
}

// Holds its own share of the targets, so an answer that comes late still finds them.
eng::Task<> RemoteConfigInstaller::FetchAndApplyAsync(std::shared_ptr<Targets> targets) {
    bool fetched = co_await RemoteConfigManager::Current()->Fetch();
    // A failed fetch leaves the values already applied in force.
    if (!fetched) co_return;
    targets->config->Save();
    Apply(*targets);
}

}  // namespace carrom
