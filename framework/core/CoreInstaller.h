#pragma once
#include "engine/di/Installer.h"

namespace carrom {

// The framework's application-wide services, each one instance made on first request: the global bus
// (as IEventBus), the match bus, the data bucket, the controller provider, the actor factory and
// provider, and the scene loader. The scene loader needs an IRoutineRunner and the actor factory an
// IAssetLoader (AssetsInstaller) bound in the same context.
class CoreInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override;
};

}  // namespace carrom
