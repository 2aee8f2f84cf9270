/*
 * Registers a controller that already exists in the scene instead of creating one; without it,
 * installation throws before the binding is made.
 */
#include "framework/ui/PopupControllerInstaller.h"

#include <stdexcept>

#include "engine/di/Container.h"

namespace carrom {

void PopupControllerInstaller::InstallBindings(eng::Container& container) {
    PopupController* controller = popupController.Get();
    if (!controller) throw std::logic_error("The popup controller installer has no popup controller.");
    container.Bind<PopupController>().FromComponent(*controller).NonLazy();
}

}  // namespace carrom
