#include "foundation/game/ChestEngine.h"

#include <utility>

namespace carrom {

ChestEngine::ChestEngine(std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestsSaveFile> chestsSaveFile,
                         std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                         std::shared_ptr<IAdsService> adsService)
    : _eventBus(std::move(eventBus)),
      _chestsSaveFile(std::move(chestsSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _adsService(std::move(adsService)),
      _chestsConfig(_remoteGlobalConfig->Data().ChestsConfig) {}

std::shared_ptr<ChestEngine> ChestEngine::Create(eng::Resolver& resolver) {
    return std::make_shared<ChestEngine>(resolver.Get<IEventBus>(), resolver.Get<ChestsSaveFile>(),
                                         resolver.Get<RemoteGlobalConfig>(), resolver.Get<IAdsService>());
}

}  // namespace carrom
