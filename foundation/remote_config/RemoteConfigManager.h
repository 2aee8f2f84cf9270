#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "foundation/remote_config/IRemoteConfigModule.h"

namespace carrom {

// Holds the current remote-configuration module of the running engine.
class RemoteConfigManager {
public:
    // The current module, made by Initialize() first when there is none.
    static std::shared_ptr<IRemoteConfigModule> Current();
    // Makes a new module, starts its Initialize() and makes it current; an earlier module's start-up
    // keeps running.
    static void Initialize();

    // Per-engine home of the current module.
    class State {
    public:
        explicit State(eng::Engine&) {}
        std::shared_ptr<IRemoteConfigModule> _current;
    };
};

}  // namespace carrom
