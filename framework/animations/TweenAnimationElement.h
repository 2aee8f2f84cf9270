#pragma once
#include "engine/tween/Ease.h"
#include "framework/animations/AnimationElement.h"

namespace carrom {

// An effect played by one tween of `Duration` seconds along `Ease`.
class TweenAnimationElement : public AnimationElement {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    eng::Ease Ease() const { return _ease; }
    void SetEase(eng::Ease ease) { _ease = ease; }

private:
    float _duration = 1;
    eng::Ease _ease = eng::Ease::OutQuad;
};

}  // namespace carrom
