#pragma once
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/ChestsConfig.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/IEventBus.h"
#include "store/ads/IAdsService.h"

namespace carrom {

// The chest slots' rules. It keeps the chest settings that stood when it was made: a configuration
// fetched later does not reach the chests until the next start.
class ChestEngine final : public eng::IDisposable {
public:
    ChestEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<IAdsService> adsService);
    static std::shared_ptr<ChestEngine> Create(eng::Resolver& resolver);

    const ChestsConfig& Config() const { return _chestsConfig; }
    // One of the chest kinds of the configured leagues, uniformly; throws std::runtime_error when there
    // is none.
    ChestData GetRandomChest() const;

    void Dispose() override {}

private:
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestsSaveFile> _chestsSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IAdsService> _adsService;
    ChestsConfig _chestsConfig;
};

}  // namespace carrom
