#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupView.h"
#include "match/gameplay/PlayerController.h"
#include "menus/tutorial/TutorialStep.h"

namespace carrom {

// Shows a popup placed in the scene and waits until the player closes it.
eng::Task<> ShowAndWaitCloseAsync(PopupView<>* popup, eng::CancellationToken ct);

// The first step: the striker is placed, the match's own touch input is switched off for the whole
// tutorial, and the welcome popup waits for the player.
class WelcomeStep final : public TutorialStep {
public:
    void SetPlayerController(PlayerController* controller) { _playerController = controller; }
    void SetInputModule(eng::SceneObject* inputModule) { _inputModule = inputModule; }
    void SetWelcomePopup(PopupView<>* popup) { _welcomePopup = popup; }
    // The match's input on the striker, off until the aim step: it lives on the striker's own object, so
    // the component is switched off rather than the object. (Its drag flag alone would not do: moving
    // the slider switches the drag back on, and a shot before the aim step would be lost.)
    void SetStrikerInput(eng::Component* input) { _strikerInput = input; }

    eng::Task<> StartAsync(eng::CancellationToken ct) override;

private:
    eng::Ref<PlayerController> _playerController;
    eng::Ref<eng::SceneObject> _inputModule;
    eng::Ref<PopupView<>> _welcomePopup;
    eng::Ref<eng::Component> _strikerInput;
};

// The last step: the final popup, closed by the player.
class FinalStep final : public TutorialStep {
public:
    void SetFinalPopup(PopupView<>* popup) { _finalPopup = popup; }
    eng::Task<> StartAsync(eng::CancellationToken ct) override { return ShowAndWaitCloseAsync(_finalPopup.Get(), ct); }

private:
    eng::Ref<PopupView<>> _finalPopup;
};

}  // namespace carrom
