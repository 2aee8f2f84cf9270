#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/tasks/Task.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

// Brings the game-design configuration in at start-up: applies what is stored at once (the last
// fetched document, else the cached one, else the shipped default) and again when a fetch brings a new
// document, which is cached first. Applying loads the record and then hands it to each consumer in
// order (the player save's set-up, products, lucky shot, leagues, levels).
class RemoteConfigInstaller final : public eng::IInitializable {
public:
    using Consumer = std::function<void(RemoteGlobalConfig&)>;

    RemoteConfigInstaller(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::vector<Consumer> consumers);

    // A new remote-configuration module, a fetch that is not awaited, then the first application.
    void Initialize() override;
    void UpdateRemoteData();

private:
    struct Targets {
        std::shared_ptr<RemoteGlobalConfig> config;
        std::vector<Consumer> consumers;
    };

    static void Apply(Targets& targets);
    static eng::Task<> FetchAndApplyAsync(std::shared_ptr<Targets> targets);

    std::shared_ptr<Targets> _targets;
};

}  // namespace carrom
