#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "framework/ui/PopupController.h"

namespace carrom {

// Binds the scene's popup controller (an object of the scene) as the scene's one PopupController.
class PopupControllerInstaller final : public eng::Component, public eng::Installer {
public:
    void SetPopupController(PopupController* controller) { popupController = controller; }
    // std::logic_error when no controller was set.
    void InstallBindings(eng::Container& container) override;

private:
    eng::Ref<PopupController> popupController;
};

}  // namespace carrom
