#pragma once
#include "engine/di/Installer.h"
#include "framework/assets/RemoteAssetsSystem.h"

namespace carrom {

// Binds IAssetLoader for the asset system set on it: every injection gets a loader of its own.
class AssetsInstaller final : public eng::Installer {
public:
    explicit AssetsInstaller(RemoteAssetsSystem assetsControlSystem = RemoteAssetsSystem::Keyed)
        : _assetsControlSystem(assetsControlSystem) {}

    // std::runtime_error for a system it does not know.
    void InstallBindings(eng::Container& container) override;

private:
    RemoteAssetsSystem _assetsControlSystem;
};

}  // namespace carrom
