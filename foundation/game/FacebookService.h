/*
 * Declares the sign-in service, which the container builds through Create and starts through
 * Initialize. Create resolves the services into one Services bundle, and the constructor takes
 * that bundle over and copies the settings out of it. Config then hands out that copy, not the
 * remote configuration's current state.
 */
#pragma once
#include <memory>

#include "chests/ChestEngine.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/AvatarSaveFile.h"
#include "chests/ChestEngine.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/DataSyncService.h"
#include "foundation/game/FacebookConfig.h"
#include "foundation/game/IAuthenticationService.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/missions/IMissionsSaveHandler.h"

namespace carrom {

// Social sign-in. It keeps the sign-in settings that stood when it was made. The sign-in provider is
// not in the game yet, so starting it does nothing so far.
class FacebookService final : public eng::IInitializable, public eng::IDisposable {
public:
    // A plain aggregate in place of ten constructor parameters. A field added or moved here needs
    // the same change in Create, which fills it by position.
    struct Services {
        std::shared_ptr<IAuthenticationService> authenticationService;
        std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig;
        std::shared_ptr<UserSaveFile> userSaveFile;
        std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler;
        std::shared_ptr<ChestEngine> chestEngine;
        std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile;
        std::shared_ptr<BattlePassSaveFile> battlePassSaveFile;
        std::shared_ptr<BattlePassEngine> battlePassEngine;
        std::shared_ptr<AvatarSaveFile> avatarSaveFile;
        std::shared_ptr<DataSyncService> dataSyncService;
    };

    // `remoteGlobalConfig` must not be null, since the constructor reads it at once.
    explicit FacebookService(Services services);
    static std::shared_ptr<FacebookService> Create(eng::Resolver& resolver);

    const FacebookConfig& Config() const { return _config; }

    void Initialize() override;
    void Dispose() override {}

private:
    // Must stay declared before `_config`: members are initialised in declaration order, and
    // `_config` is read through this one.
    Services _services;
    FacebookConfig _config;
    std::shared_ptr<ILogger> _logger;
};

}  // namespace carrom
