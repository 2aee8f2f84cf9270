/*
 * Shows on a button whether a finished mission waits to be collected, and opens the missions popup
 * on a click. The handler comes through Construct() and the scene parts through SetParts(); both
 * end in Start(), which acts once the two are there. From then on the handler's status event
 * drives the indicator until OnDestroyed().
 */
#include "season/missions/ui/MissionButtonController.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "season/missions/ui/MissionsPopup.h"

namespace carrom {

void MissionButtonController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<IMissionsSaveHandler>());
}

void MissionButtonController::Construct(std::shared_ptr<IMissionsSaveHandler> missionsSaveHandler) {
    _missionsSaveHandler = std::move(missionsSaveHandler);
    Start();
}

void MissionButtonController::SetParts(eng::SceneObject* completedMissionsIndicator, eng::Button* button,
                                       PopupController* popupController) {
    _completedMissionsIndicator = completedMissionsIndicator;
    _button = button;
    _popupController = popupController;
    if (auto* b = _button.Get()) b->OnClick().AddListener([this] { ShowMissionsPopup(); });
    Start();
}

// Runs once both the handler and the parts are there, in whichever order they come.
void MissionButtonController::Start() {
    // The flag keeps later calls from subscribing a second time.
    if (!_missionsSaveHandler || !_button || _started) return;
    _started = true;
    // The event speaks only at a later refresh, so the first state is asked for directly.
    SetIndicator(_missionsSaveHandler->HasCompletedMissions());
    _statusChanged = _missionsSaveHandler->MissionsStatusChanged().Subscribe([this](bool on) { SetIndicator(on); });
}

void MissionButtonController::SetIndicator(bool enable) {
    if (auto* indicator = _completedMissionsIndicator.Get()) indicator->SetActive(enable);
}

void MissionButtonController::ShowMissionsPopup() {
    auto* popups = _popupController.Get();
    if (!popups || !_missionsSaveHandler) return;
    // GetMissionsData() refreshes first, so the popup opens on settled and refilled slots, and the
    // status event may update the indicator on the way. The popup's task is not awaited.
    eng::Forget(popups->ShowPopUpAsync<MissionsPopup, MissionsData>(_missionsSaveHandler->GetMissionsData(), {}));
}

void MissionButtonController::OnDestroyed() {
    // The subscription captures this, so it has to end with the button, which the shared handler
    // can outlive.
    _statusChanged.Dispose();
    if (auto* b = _button.Get()) b->OnClick().RemoveAllListeners();
}

}  // namespace carrom
