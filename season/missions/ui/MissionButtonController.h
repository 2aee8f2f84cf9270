#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "framework/ui/PopupController.h"
#include "season/missions/IMissionsSaveHandler.h"

namespace carrom {

// The main menu's missions button: it opens the missions popup, and its indicator is on while a
// finished mission waits to be collected.
class MissionButtonController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler);
    // Borrowed: parts of the menu, and the scene's popup controller.
    void SetParts(eng::SceneObject* completedMissionsIndicator, eng::Button* button, PopupController* popupController);

    void SetIndicator(bool enable);
    void ShowMissionsPopup();

protected:
    void OnDestroyed() override;

private:
    void Start();

    std::shared_ptr<IMissionsSaveHandler> _missionsSaveHandler;
    eng::Ref<eng::SceneObject> _completedMissionsIndicator;
    eng::Ref<eng::Button> _button;
    eng::Ref<PopupController> _popupController;
    eng::Subscription _statusChanged;
    bool _started = false;
};

}  // namespace carrom
