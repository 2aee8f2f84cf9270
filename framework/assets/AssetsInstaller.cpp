/*
 * Chooses the IAssetLoader binding from the configured asset system.
 */
#include "framework/assets/AssetsInstaller.h"

#include <stdexcept>
#include <string>

#include "engine/di/Container.h"
#include "framework/assets/KeyedAssetLoader.h"

namespace carrom {

void AssetsInstaller::InstallBindings(eng::Container& container) {
    switch (_assetsControlSystem) {
        case RemoteAssetsSystem::Keyed:
            container.Bind<IAssetLoader>().To<KeyedAssetLoader>().AsTransient();
            return;
    }
    // Keyed is the sole enumerator, so only another number cast to the enum gets here, and the
    // message shows that number.
    throw std::runtime_error("Undefined assets control system: " +
                             std::to_string(static_cast<int32_t>(_assetsControlSystem)));
}

}  // namespace carrom
