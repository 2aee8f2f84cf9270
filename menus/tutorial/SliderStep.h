#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tween/Sequence.h"
#include "framework/core/InteractiveObject.h"
#include "match/gameplay/IStrikerController.h"
#include "match/striker/SliderView.h"
#include "menus/tutorial/TutorialStep.h"

namespace carrom {

// Placing the striker: a hand shows the slider moving the striker to and fro until the player drags
// the slider; the step ends when the player lets go after moving it at least once (a touch alone does
// not count).
class SliderStep final : public TutorialStep {
public:
    void SetStriker(IStrikerController* striker) { _striker = striker; }
    void SetSliderView(SliderView* view) { _sliderView = view; }
    void SetSliderInteractive(InteractiveObject* interactive) { _sliderInteractive = interactive; }
    void SetHand(eng::SceneObject* hand) { _hand = hand; }
    void SetGlow(eng::SceneObject* glow) { _glow = glow; }
    void SetDragSliderText(eng::SceneObject* text) { _dragSliderText = text; }

    void Initialize() override;
    eng::Task<> StartAsync(eng::CancellationToken ct) override;
    void Dispose() override;

protected:
    // A step left by a closing scene is not disposed; its handlers still go with it.
    void OnDestroyed() override { Dispose(); }

public:
    bool IsDemonstrating() const { return _cycleTween.IsActive(); }

private:
    void PutHandOnHandle();
    static void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
        if (auto* o = object.Get()) o->SetActive(shown);
    }

    IStrikerController* _striker = nullptr;
    eng::Ref<SliderView> _sliderView;
    eng::Ref<InteractiveObject> _sliderInteractive;
    eng::Ref<eng::SceneObject> _hand, _glow, _dragSliderText;
    eng::Sequence _cycleTween;
    bool _isDragSlider = false;
    eng::CompletionSource<> _sliderTask;
    eng::Subscription _drag, _endDrag;
};

}  // namespace carrom
