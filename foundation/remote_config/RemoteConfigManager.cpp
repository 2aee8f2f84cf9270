/*
 * Creates the remote-configuration module on first use and keeps it in the engine's state.
 */
#include "foundation/remote_config/RemoteConfigManager.h"

#include "foundation/remote_config/CloudRemoteConfigModule.h"

namespace carrom {

std::shared_ptr<IRemoteConfigModule> RemoteConfigManager::Current() {
    auto& state = eng::Engine::Current().Service<State>();
    if (!state._current) Initialize();
    // Initialize fills the same State object, so the reference taken above sees the new module.
    return state._current;
}

void RemoteConfigManager::Initialize() {
    auto module = std::make_shared<CloudRemoteConfigModule>();
    module->Initialize();
    eng::Engine::Current().Service<State>()._current = std::move(module);
}

}  // namespace carrom
