#pragma once
#include "engine/core/Ref.h"
#include "engine/render/AlphaGroup.h"
#include "framework/animations/TweenAnimationElement.h"

namespace carrom {

// Fades a group of UI elements: the group's alpha jumps to the start value when the tween begins, then
// moves to the finish value.
class FadeAnimation final : public TweenAnimationElement {
public:
    void SetCanvasGroup(eng::AlphaGroup* canvasGroup) { _canvasGroup = canvasGroup; }
    eng::AlphaGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    void SetStartAlpha(float alpha) { _startAlpha = alpha; }
    void SetFinishAlpha(float alpha) { _finishAlpha = alpha; }

    // Fails with std::logic_error when the group is missing.
    eng::Task<> AnimateAsync() override;

private:
    eng::Ref<eng::AlphaGroup> _canvasGroup;
    float _startAlpha = 0;
    float _finishAlpha = 0;
};

}  // namespace carrom
