/*
 * Switches its button's object off at creation and again when the parts arrive, as SetParts may
 * bring a different button.
 */
#include "season/missions/ui/ProgressButtonController.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "season/missions/ui/MissionContainerView.h"

namespace carrom {

void ProgressButtonController::Construct(eng::Resolver& resolver) {
    _eventBus = resolver.TryGet<IEventBus>();
    _missionsSaveHandler = resolver.TryGet<IMissionsSaveHandler>();
    _missionsSaveFile = resolver.TryGet<MissionsSaveFile>();
}

void ProgressButtonController::SetParts(MissionContainerView* container, eng::Button* button) {
    _container = container;
    // A null button keeps the one already held, if there is one.
    if (button) _button = button;
    Hide();
}

void ProgressButtonController::OnCreated() {
    Hide();
}

void ProgressButtonController::Hide() {
    // Looked up on its own object only while no button is held, so one given earlier stays.
    if (!_button) _button = GetObject().GetComponent<eng::Button>();
    if (auto* button = _button.Get()) button->GetObject().SetActive(false);
}

void ProgressButtonController::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
