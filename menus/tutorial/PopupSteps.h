#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupView.h"
#include "match/gameplay/PlayerController.h"
#include "match/striker/StrikerInputModule.h"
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
    // The striker's own drag input, off until the aim step starts a turn again: the match's input lives
    // on the striker itself, so it is switched off rather than its object.
    void SetStrikerInput(StrikerInputModule* input) { _strikerInput = input; }

    eng::Task<> StartAsync(eng::CancellationToken ct) override;

private:
    eng::Ref<PlayerController> _playerController;
    eng::Ref<eng::SceneObject> _inputModule;
    eng::Ref<PopupView<>> _welcomePopup;
    eng::Ref<StrikerInputModule> _strikerInput;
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
