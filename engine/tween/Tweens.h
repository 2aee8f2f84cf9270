#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace eng {

// Makes tweens on the current engine's runner. Every tween starts playing at the runner's next step
// (pause it to hold it back), with the default ease (OutQuad; sequences: Linear), and reads its start
// value at its first step, or when its sequence reaches it. Transform tweens die quietly with their
// object; tweens over a getter and setter should `SetLink` the object those touch.
class Tweens {
public:
    // A tween of any value kind from its value at the start to `end`. int tweens give whole numbers,
    // each the nearest to the eased value, and end exactly on `end`.
    template <TweenableValue T>
    static Tween To(std::function<std::type_identity_t<T>()> getter,
                    std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
        return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    // The same from a given start, whatever the value is when the tween starts.
    template <TweenableValue T>
    static Tween FromTo(std::function<void(std::type_identity_t<T>)> setter, T start, T end, float duration) {
        auto node = std::make_shared<ValueTween<T>>(nullptr, std::move(setter), end, duration);
        node->SetFrom(start);
        return Register(node);
    }
    // From the value at the start to that value plus `by`.
    template <TweenableValue T>
    static Tween By(std::function<std::type_identity_t<T>()> getter,
                    std::function<void(std::type_identity_t<T>)> setter, T by, float duration) {
        return Register(
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), by, duration, TweenEnd::Relative));
    }

    // Alpha of a value, or the alpha channel of a colour (the other channels are read at every step, so
    // a colour change made meanwhile stays).
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, float duration);
    static Tween Fade(std::function<Color()> getColor, std::function<void(Color)> setColor, float endAlpha,
                      float duration);

    // Transforms. Positions and scales are straight lines; rotations are Euler degrees.
    static Tween Move(Transform& transform, Vec3 end, float duration);  // world position
    static Tween LocalMove(Transform& transform, Vec3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vec3 end, float duration);  // local scale
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    // To the given local angles, each axis the shortest way round.
    static Tween LocalRotate(Transform& transform, Vec3 endEuler, float duration);
    // By the given local angles from where it stands; +360 about z is one full turn.
    static Tween RotateBy(Transform& transform, Vec3 deltaEuler, float duration);

    // An empty timeline that plays from the runner's next step: fill it before then, or pause it while building.
    static Sequence CreateSequence();
    // `callback` once `seconds` have passed.
    static Tween DelayedCall(float seconds, std::function<void()> callback);

private:
    static Tween Register(std::shared_ptr<TweenNode> node);
};

}  // namespace eng
