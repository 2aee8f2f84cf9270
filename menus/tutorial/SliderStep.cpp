/*
 * Demonstrates the slider with a looping tween that moves the real striker while the hand follows
 * the slider's handle. The first drag kills the loop and hides the hand, and letting go completes
 * `_sliderTask`, which StartAsync is waiting on. The slider is interactive only from the start of
 * the step to its normal end.
 */
#include "menus/tutorial/SliderStep.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/extras/TaskExtensions.h"

namespace carrom {

void SliderStep::Initialize() {
    auto* interactive = _sliderInteractive.Get();
    if (!interactive) return;
    _drag = interactive->onDrag.Subscribe([this](eng::PointerEventData&) {
        _cycleTween.Kill();
        SetShown(_hand, false);
        _isDragSlider = true;
    });
    _endDrag = interactive->onEndDrag.Subscribe([this](eng::PointerEventData&) {
        // A release without a drag before it leaves the task open, so the step goes on waiting.
        if (_isDragSlider) _sliderTask.TrySetResult();
    });
}

void SliderStep::Dispose() {
    _drag.Dispose();
    _endDrag.Dispose();
}

void SliderStep::PutHandOnHandle() {
    auto* hand = _hand.Get();
    auto* view = _sliderView.Get();
    if (hand && view && view->Handle()) hand->GetTransform().SetPosition(view->Handle()->GetTransform().Position());
}

eng::Task<> SliderStep::StartAsync(eng::CancellationToken ct) {
    eng::Ref<SliderStep> self(this);
    if (auto* view = _sliderView.Get()) view->SetInteractable(true);
    SetShown(_dragSliderText, true);
    SetShown(_glow, true);
    PutHandOnHandle();
    SetShown(_hand, true);

    _cycleTween = eng::Tweens::CreateSequence();
    _cycleTween.AppendInterval(1);
    if (_striker) {
        _cycleTween.Append(_striker->SetPositionTween(0.75f, 0.5f, false));
        _cycleTween.Append(_striker->SetPositionTween(0.25f, 1, false));
        // Ending at 0.5 lets each later loop start from the same place it finished, without a
        // jump.
        _cycleTween.Append(_striker->SetPositionTween(0.5f, 0.5f, false));
    }
    _cycleTween.SetLoops(-1);
    _cycleTween.OnUpdate([this] { PutHandOnHandle(); });
    _cycleTween.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));

    _sliderTask = eng::CompletionSource<>();
    co_await TaskExtensions::WithFastCancellationSafe(_sliderTask.Task(), ct);
    // The tween is a member, so `self` is checked before Kill; cancellation comes after it, so a
    // cancelled step also stops moving the striker.
    if (!self) co_return;
    _cycleTween.Kill();
    if (ct.IsCancellationRequested()) co_return;
    SetShown(_glow, false);
    SetShown(_dragSliderText, false);
    if (auto* view = _sliderView.Get()) view->SetInteractable(false);
}

}  // namespace carrom
