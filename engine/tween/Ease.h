#pragma once

namespace eng {

// Easing curves by their usual names. Every curve maps 0 to 0 and 1 to 1; the back and elastic curves
// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nobody names an ease. Sequences default to Linear so that their timelines keep
// the times they were built with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for `t` in [0, 1]; `t` outside is clamped, and the end points are exact.
float EvaluateEase(Ease ease, float t);

}  // namespace eng
