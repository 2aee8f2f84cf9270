/*
 * Turns linear progress into eased progress: EvaluateEase settles both ends itself, then picks a
 * formula for the fraction in between. Many curves are derived from others: an out curve can be
 * its in curve flipped as 1 - in(1 - t), and InOut joins a half-size in curve to its mirror image.
 * Bounce goes the other way, with OutBounce as the base and InBounce as its flip. No state is kept
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 +
// 0.75 = 0.7656.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// Symmetric in-out curve made from an in curve: the first half eases in, the second mirrors it.
template <class F>
float InOut(F in, float t) {
    // Both halves give 0.5 at the middle when in(1) is 1. With a square curve, t = 0.75 gives 1 -
    // 0.25 / 2 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// A sine wave whose height doubles with every 0.1 of t. The quarter-period shift puts the sine at
// -1 when t is 1, so the leading minus makes the curve end at 1.
float InElastic(float t) {
    constexpr float period = 0.3f;
    constexpr float shift = period / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * (2 * kPi) / period);
}

float InBack(float t) {
    // Negative until t is about 0.63, which is the pull back before the move; t = 0.5 gives about
    // -0.088.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Some formulas miss the ends, such as InExpo, which would give 2^-10 at 0, and the circle
    // curves would take the root of a negative number outside the range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return InOut([](float u) { return u * u; }, t);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::InOutCubic:
            return InOut([](float u) { return Power(u, 3); }, t);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InOutQuart:
            return InOut([](float u) { return Power(u, 4); }, t);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1 - Power(1 - t, 5);
        case Ease::InOutQuint:
            return InOut([](float u) { return Power(u, 5); }, t);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut([](float u) { return std::pow(2.0f, 10 * (u - 1)); }, t);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return InOut([](float u) { return 1 - std::sqrt(1 - u * u); }, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1 - InElastic(1 - t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1 - InBack(1 - t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    // Reached only by a value that matches no enumerator, which then acts as Linear.
    return t;
}

}  // namespace eng
