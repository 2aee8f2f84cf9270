#pragma once
#include <memory>
#include <utility>

#include "engine/di/Resolver.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

// The battle pass's seasons and tracks. The seasons are not in the game yet; it holds the save.
class BattlePassEngine {
public:
    BattlePassEngine(std::shared_ptr<BattlePassSaveFile> battlePassSaveFile,
                     std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig)
        : _battlePassSaveFile(std::move(battlePassSaveFile)), _remoteGlobalConfig(std::move(remoteGlobalConfig)) {}
    static std::shared_ptr<BattlePassEngine> Create(eng::Resolver& resolver) {
        return std::make_shared<BattlePassEngine>(resolver.Get<BattlePassSaveFile>(),
                                                  resolver.Get<RemoteGlobalConfig>());
    }

private:
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

}  // namespace carrom
