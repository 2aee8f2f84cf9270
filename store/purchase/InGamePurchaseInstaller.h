#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

// Binds the scene's purchase controller (an object of the scene) as its one InGamePurchaseController.
class InGamePurchaseInstaller final : public eng::Component, public eng::Installer {
public:
    void SetPurchaseController(InGamePurchaseController* controller) { _purchaseController = controller; }
    // std::logic_error when no controller was set.
    void InstallBindings(eng::Container& container) override;

private:
    eng::Ref<InGamePurchaseController> _purchaseController;
};

}  // namespace carrom
