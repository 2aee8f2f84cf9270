/*
 * Animates the loading overlay: two clock hands turn and a text steps through its dots. Enabling
 * starts the two tweens and the text loop, and disabling ends them through the tweens' handles and
 * the token source.
 */
#include "menus/heavy/LoadingScreen.h"

#include "engine/tasks/Frames.h"
#include "engine/tween/Tweens.h"

namespace carrom {

void LoadingScreenView::OnEnabled() {
    // OnDisabled has cancelled the previous source, and a loop started with its token would stop
    // at once.
    _cts = eng::CancellationTokenSource();
    eng::Forget(AnimateTextAsync(_cts.Token()));
    if (auto* minutes = _minutesArrow.Get())
        _minutesTween = eng::Tweens::RotateBy(minutes->GetTransform(), {0, 0, -360}, _rotationCycle)
                            .SetEase(eng::Ease::Linear)
                            .SetLoops(-1, eng::LoopMode::Restart);
    // The hour hand takes twelve times as long per turn: a cycle of 3 gives it 36.
    if (auto* hours = _hoursArrow.Get())
        _hoursTween = eng::Tweens::RotateBy(hours->GetTransform(), {0, 0, -360}, 12 * _rotationCycle)
                          .SetEase(eng::Ease::Linear)
                          .SetLoops(-1, eng::LoopMode::Restart);
}

void LoadingScreenView::OnDisabled() {
    _cts.Cancel();
    _minutesTween.Kill();
    _hoursTween.Kill();
}

eng::Task<> LoadingScreenView::AnimateTextAsync(eng::CancellationToken token) {
    ++_textAnimations;
    static constexpr const char* Steps[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    // The delay is scaled by 1000 and cut to a whole number, so 0.25 becomes 250.
    const double delay = double(static_cast<int>(_textChangeDelay * 1000));
    eng::Ref<eng::Text> text = _loadingText;
    try {
        while (!token.IsCancellationRequested()) {
            for (const char* step : Steps) {
                if (auto* label = text.Get()) label->SetText(step);
                co_await eng::DelayAsync(eng::LifetimeOwner(this), delay, token);
            }
        }
    } catch (const eng::OperationCanceledException&) {
    }
    --_textAnimations;
}

}  // namespace carrom
