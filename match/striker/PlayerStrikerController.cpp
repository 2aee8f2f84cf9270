/*
 * Connects the player's touches to the striker: slider values go to the position module, drag
 * directions to the aim, and a lifted finger to the shot. Input opens at the start of a turn and
 * closes when the turn finishes or the striker is hidden; in between, overlap reports switch the
 * drag alone. The input module has to be set before Construct and Initialize, which skip a missing
 * one, and Construct has to precede Initialize because it stores the slider view.
 */
#include "match/striker/PlayerStrikerController.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "match/striker/AimController.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/SliderView.h"

namespace carrom {

void PlayerStrikerController::SetInputModule(PlayerInputModule& inputModule) {
    _inputModule = inputModule;
}

void PlayerStrikerController::Construct(StrikerLine& strikerLine, SliderView* sliderView) {
    StrikerController::Construct(strikerLine, sliderView);
    _sliderView = sliderView;
    if (PlayerInputModule* input = _inputModule.Get()) input->SetupSlider(sliderView);
}

void PlayerStrikerController::Initialize() {
    StrikerController::Initialize();
    SetupInputModule();
    if (SliderView* slider = _sliderView.Get()) slider->Initialize();
    // Dropping the old subscription first keeps a repeated Initialize from handling each overlap
    // report twice.
    _overlapSubscription.Dispose();
    eng::Ref<PlayerStrikerController> self(this);
    _overlapSubscription = PositionModule().OnOverlapStateChanged.Subscribe([self](bool isOverlap) {
        if (self) self->PositionModule_OnOverlapStateChanged(isOverlap);
    });
}

void PlayerStrikerController::SetupInputModule() {
    PlayerInputModule* input = _inputModule.Get();
    if (!input) return;
    // Both inputs start switched off, and OnStartTurn opens them.
    input->SetStrikerEnabled(false);
    input->SetSliderEnabled(false);
    _directionSubscription.Dispose();
    _releaseSubscription.Dispose();
    _sliderSubscription.Dispose();
    eng::Ref<PlayerStrikerController> self(this);
    _directionSubscription = input->OnDirectionChanged.Subscribe([self](eng::Vec3 direction, bool interpolate) {
        if (self) self->InputModule_OnDirectionChanged(direction, interpolate);
    });
    _releaseSubscription = input->OnRelease.Subscribe([self] {
        if (self) self->InputModule_OnRelease();
    });
    _sliderSubscription = input->OnSliderChanged.Subscribe([self](float sliderValue, SliderState sliderState) {
        if (self) self->InputModule_OnSliderChanged(sliderValue, sliderState);
    });
}

void PlayerStrikerController::Unsubscribe() {
    // Ends the three subscriptions made in SetupInputModule and the overlap one made in
    // Initialize.
    _directionSubscription.Dispose();
    _releaseSubscription.Dispose();
    _sliderSubscription.Dispose();
    _overlapSubscription.Dispose();
}

void PlayerStrikerController::SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite) {
    // The base class gets copies because the slider still needs both pictures; they are moved only
    // at their last use.
    StrikerController::SetSprite(sprite, powerSprite);
    if (SliderView* slider = _sliderView.Get()) slider->SetSprite(std::move(sprite), std::move(powerSprite));
}

void PlayerStrikerController::OnStartTurn(eng::CancellationToken turnCancellationToken) {
    StrikerController::OnStartTurn(std::move(turnCancellationToken));
    SetInputEnabled(true);
}

void PlayerStrikerController::OnFinishTurn() {
    AimController().Clear();
    SetInputEnabled(false);
}

eng::Task<> PlayerStrikerController::HideAsync(eng::CancellationToken ct) {
    // Input closes before the wait, not after it, so touches are shut out while the base class is
    // still hiding the striker.
    SetInputEnabled(false);
    co_await StrikerController::HideAsync(std::move(ct));
}

void PlayerStrikerController::SetInputEnabled(bool value) {
    if (PlayerInputModule* input = _inputModule.Get()) {
        input->SetStrikerEnabled(value);
        input->SetSliderEnabled(value);
    }
}

// Only the drag is switched here. The slider stays usable, since moving it is how the player gets
// the striker off the piece.
void PlayerStrikerController::PositionModule_OnOverlapStateChanged(bool isOverlap) {
    // No aiming from on top of a piece.
    if (PlayerInputModule* input = _inputModule.Get()) input->SetStrikerEnabled(!isOverlap);
}

void PlayerStrikerController::InputModule_OnDirectionChanged(eng::Vec3 direction, bool interpolate) {
    // Aiming is flat, so the z of the difference between the two world points is dropped.
    SetAimDirection({direction.x, direction.y}, interpolate);
}

void PlayerStrikerController::InputModule_OnRelease() {
    ReleaseStriker(true);
}

void PlayerStrikerController::InputModule_OnSliderChanged(float sliderValue, SliderState sliderState) {
    // Runs for every slider state, so the drag switch already matches the new place when Finish
    // starts the slide.
    PositionModule().SetPosition(sliderValue, true);
    // The slide outlives this handler, so it carries the turn's token as the means to stop it.
    if (sliderState == SliderState::Finish) eng::Forget(ToFreePositionAsync(TurnCancellationToken()));
}

eng::Task<> PlayerStrikerController::ToFreePositionAsync(eng::CancellationToken ct) {
    // Asks physics again instead of relying on the last report; a striker that already stands free
    // is not moved.
    if (PositionModule().IsOverlap()) co_await PositionModule().MoveToFreePosition(std::move(ct));
}

}  // namespace carrom
