/*
 * Extends the shared striker controller with a touch input module and a slider view. The overrides
 * follow the striker's life from Construct and Initialize through its turns to hiding, and the
 * private handlers receive what the input and position modules report. The controller only refers
 * to those two helpers, while the subscriptions are its own to renew and end.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "match/striker/SliderState.h"
#include "match/striker/StrikerController.h"

namespace carrom {

class PlayerInputModule;

// The human side's striker, moved by the slider and aimed and shot by touch.
class PlayerStrikerController final : public StrikerController {
public:
    // Call before Construct and Initialize: both pass over a missing module without an error, and
    // the striker would then ignore touches.
    void SetInputModule(PlayerInputModule& inputModule);
    PlayerInputModule* InputModule() const { return _inputModule.Get(); }
    SliderView* GetSliderView() const { return _sliderView.Get(); }

    void Construct(StrikerLine& strikerLine, SliderView* sliderView) override;
    void Initialize() override;
    void SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite) override;
    void OnStartTurn(eng::CancellationToken turnCancellationToken) override;
    void OnFinishTurn() override;
    eng::Task<> HideAsync(eng::CancellationToken ct) override;

protected:
    void OnDestroyed() override { Unsubscribe(); }

private:
    void SetupInputModule();
    void Unsubscribe();
    // Switches the drag and the slider together.
    void SetInputEnabled(bool value);
    void PositionModule_OnOverlapStateChanged(bool isOverlap);
    void InputModule_OnDirectionChanged(eng::Vec3 direction, bool interpolate);
    void InputModule_OnRelease();
    void InputModule_OnSliderChanged(float sliderValue, SliderState sliderState);
    // Started when the finger leaves the slider, and not awaited.
    eng::Task<> ToFreePositionAsync(eng::CancellationToken ct);

    // Either of these two may be empty, so each use checks the pointer first.
    eng::Ref<PlayerInputModule> _inputModule;
    eng::Ref<SliderView> _sliderView;
    // SetupInputModule renews the first three and Initialize the overlap one.
    eng::Subscription _directionSubscription;
    eng::Subscription _releaseSubscription;
    eng::Subscription _sliderSubscription;
    eng::Subscription _overlapSubscription;
};

}  // namespace carrom
