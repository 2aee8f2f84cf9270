/*
 * Gathers the sign-in's services from the container and copies its settings out of the remote
 * configuration while being constructed.
 */
#include "foundation/game/FacebookService.h"

#include <utility>

#include "foundation/log/LogManager.h"

namespace carrom {

// `_config` is read through `_services`, because the parameter is already moved from by then.
FacebookService::FacebookService(Services services)
    : _services(std::move(services)),
      _config(_services.remoteGlobalConfig->Data().FacebookConfig),
      _logger(LogManager::Current().GetLogger(typeid(FacebookService))) {}

std::shared_ptr<FacebookService> FacebookService::Create(eng::Resolver& resolver) {
    // The list fills Services by position, so it must keep the order of the struct's fields; the
    // services are also resolved in that order.
    return std::make_shared<FacebookService>(Services{
        resolver.Get<IAuthenticationService>(),
        resolver.Get<RemoteGlobalConfig>(),
        resolver.Get<UserSaveFile>(),
        resolver.Get<IMissionsSaveHandler>(),
        resolver.Get<ChestEngine>(),
        resolver.Get<DailyRewardSaveFile>(),
        resolver.Get<BattlePassSaveFile>(),
        resolver.Get<BattlePassEngine>(),
        resolver.Get<AvatarSaveFile>(),
        resolver.Get<DataSyncService>(),
    });
}

void FacebookService::Initialize() {
    _logger->Debug("No social sign-in provider on this platform");
}

}  // namespace carrom
