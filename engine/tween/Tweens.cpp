/*
 * Builds the ready-made tweens as value tweens over a getter and a setter, or as sequences. Each
 * factory picks what is read and written and how the end is found, then hands the node to the
 * current engine's runner and returns a handle that shares it. Nothing is read or moved in the
 * call itself: the start value is fetched when the tween starts.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/SceneObject.h"

namespace eng {
namespace {

// A transform tween reaches its transform through a checked handle to the owner, never a raw pointer.
template <TweenableValue T, class Get, class Set>
std::shared_ptr<ValueTween<T>> TransformTween(Transform& transform, Get get, Set set, T end, float duration,
                                              TweenEnd kind = TweenEnd::Absolute) {
    // Both lambdas hold this handle and use it without a check of their own. They rely on
    // ValueTween, which asks whether the target is alive before it calls the getter or the setter.
    Ref<SceneObject> owner(transform.GetObject());
    auto node = std::make_shared<ValueTween<T>>([owner, get]() -> T { return get(owner->GetTransform()); },
                                                [owner, set](T value) { set(owner->GetTransform(), value); }, end,
                                                duration, kind);
    // Without the target set, that check would have no link to the transform's owner.
    node->SetTarget(owner);
    return node;
}

}  // namespace

Tween Tweens::Register(std::shared_ptr<TweenNode> node) {
    // The runner gets its own share first; the move below then empties `node` into the handle.
    TweenRunner::Current().Add(node);
    return Tween(std::move(node));
}

Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, float duration) {
    return To<float>(std::move(getAlpha), std::move(setAlpha), end, duration);
}

Tween Tweens::Fade(std::function<Color()> getColor, std::function<void(Color)> setColor, float endAlpha,
                   float duration) {
    // Only alpha is tweened, so start and end are plain floats and the colour is put together in
    // the setter.
    auto get = [getColor] { return getColor().a; };
    auto set = [getColor, setColor](float alpha) {
        Color c = getColor();
        c.a = alpha;
        setColor(c);
    };
    return To<float>(get, set, endAlpha, duration);
}

Tween Tweens::Move(Transform& transform, Vec3 end, float duration) {
    return Register(TransformTween<Vec3>(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, Vec3 v) { t.SetPosition(v); }, end,
        duration));
}

Tween Tweens::LocalMove(Transform& transform, Vec3 end, float duration) {
    return Register(TransformTween<Vec3>(
        transform, [](Transform& t) { return t.LocalPosition(); }, [](Transform& t, Vec3 v) { t.SetLocalPosition(v); },
        end, duration));
}

Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return Register(TransformTween<float>(
        transform, [](Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float x) {
            // The position is read afresh at each step and only x is replaced, so a LocalMoveY on
            // the same transform can run at the same time.
            Vec3 p = t.LocalPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        end, duration));
}

Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return Register(TransformTween<float>(
        transform, [](Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float y) {
            Vec3 p = t.LocalPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        end, duration));
}

Tween Tweens::Scale(Transform& transform, Vec3 end, float duration) {
    return Register(TransformTween<Vec3>(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, end,
        duration));
}

Tween Tweens::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec3{end, end, end}, duration);
}

Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
    return Register(TransformTween<float>(
        transform, [](Transform& t) { return t.LocalScale().x; },
        [](Transform& t, float x) {
            // As with LocalMoveX, y and z are taken from the current scale, so ScaleX and ScaleY
            // can overlap.
            Vec3 s = t.LocalScale();
            s.x = x;
            t.SetLocalScale(s);
        },
        end, duration));
}

Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
    return Register(TransformTween<float>(
        transform, [](Transform& t) { return t.LocalScale().y; },
        [](Transform& t, float y) {
            Vec3 s = t.LocalScale();
            s.y = y;
            t.SetLocalScale(s);
        },
        end, duration));
}

Tween Tweens::LocalRotate(Transform& transform, Vec3 endEuler, float duration) {
    // The end is worked out from the start angle: from 350 to 10 the difference -340 becomes 20,
    // so the tween runs from 350 up to 370, not back through 180.
    return Register(TransformTween<Vec3>(
        transform, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }, endEuler, duration, TweenEnd::Shortest));
}

Tween Tweens::RotateBy(Transform& transform, Vec3 deltaEuler, float duration) {
    // Relative ends are not wrapped, so a start of 90 with +360 runs to 450 and makes the whole
    // turn. Shortest would reduce that to no movement.
    return Register(TransformTween<Vec3>(
        transform, [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }, deltaEuler, duration, TweenEnd::Relative));
}

Sequence Tweens::CreateSequence() {
    auto node = std::make_shared<SequenceNode>();
    TweenRunner::Current().Add(node);
    return Sequence(std::move(node));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // The interval goes in first, so the callback lies at its end: at time 2 for `seconds` 2. The
    // call is queued like other tweens, so even 0 seconds does not run the callback in here.
    Sequence sequence = CreateSequence();
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
    return sequence;
}

}  // namespace eng
