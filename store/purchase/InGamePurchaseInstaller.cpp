/*
 * Makes the scene's purchase controller the object that the container hands out for
 * InGamePurchaseController, and throws during installation if none was set.
 */
#include "store/purchase/InGamePurchaseInstaller.h"

#include <stdexcept>

#include "engine/di/Container.h"

namespace carrom {

void InGamePurchaseInstaller::InstallBindings(eng::Container& container) {
    InGamePurchaseController* controller = _purchaseController.Get();
    if (!controller) throw std::logic_error("The purchase installer has no purchase controller.");
    container.Bind<InGamePurchaseController>().FromComponent(*controller).NonLazy();
}

}  // namespace carrom
