/*
 * Evaluates keyframe tracks and supplies ready-made ones for an object's transform. The
 * constructor establishes what evaluation relies on: at least one key, keys in time order and a
 * callable setter. Evaluation only computes a number and leaves the writing to the setter, so an
 * animator can mix two tracks' values before applying the result. The setters made here read the
 * whole vector, change their own components and write it back, so tracks for different axes can
 * run on one object.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace eng {

AnimationTrack::AnimationTrack(std::string property, std::vector<Keyframe> keys, Setter setter)
    : _property(std::move(property)), _keys(std::move(keys)), _setter(std::move(setter)) {
    if (_keys.empty()) throw std::invalid_argument("an animation track needs at least one key");
    if (!_setter) throw std::invalid_argument("an animation track needs a setter");
    // Stable, so keys that share a time keep their given order; the value jumps there from the
    // first of them to the last.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationTrack::Evaluate(float time) const {
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than `time`. The two returns above guarantee that it exists and that a
    // key precedes it.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float eased = EvaluateEase(a.ease, (time - a.time) / span);
    // With linear keys (0, 10) and (2, 30), time 0.5 is a quarter of the span: 10 + 20 * 0.25 =
    // 15.
    return a.value + (b.value - a.value) * eased;
}

AnimationTrack AnimationTrack::LocalPositionX(std::vector<Keyframe> keys) {
    return {"localPosition.x", std::move(keys), [](SceneObject& o, float v) {
                Vec3 p = o.GetTransform().LocalPosition();
                p.x = v;
                o.GetTransform().SetLocalPosition(p);
            }};
}

AnimationTrack AnimationTrack::LocalPositionY(std::vector<Keyframe> keys) {
    return {"localPosition.y", std::move(keys), [](SceneObject& o, float v) {
                Vec3 p = o.GetTransform().LocalPosition();
                p.y = v;
                o.GetTransform().SetLocalPosition(p);
            }};
}

AnimationTrack AnimationTrack::LocalScale(std::vector<Keyframe> keys) {
    return {"localScale.xy", std::move(keys), [](SceneObject& o, float v) {
                Vec3 s = o.GetTransform().LocalScale();
                s.x = v;
                s.y = v;
                o.GetTransform().SetLocalScale(s);
            }};
}

AnimationTrack AnimationTrack::LocalScaleX(std::vector<Keyframe> keys) {
    return {"localScale.x", std::move(keys), [](SceneObject& o, float v) {
                Vec3 s = o.GetTransform().LocalScale();
                s.x = v;
                o.GetTransform().SetLocalScale(s);
            }};
}

AnimationTrack AnimationTrack::LocalScaleY(std::vector<Keyframe> keys) {
    return {"localScale.y", std::move(keys), [](SceneObject& o, float v) {
                Vec3 s = o.GetTransform().LocalScale();
                s.y = v;
                o.GetTransform().SetLocalScale(s);
            }};
}

AnimationTrack AnimationTrack::LocalRotationZ(std::vector<Keyframe> keys) {
    return {"localEulerAngles.z", std::move(keys), [](SceneObject& o, float v) {
                Vec3 e = o.GetTransform().LocalEulerAngles();
                e.z = v;
                o.GetTransform().SetLocalEulerAngles(e);
            }};
}

}  // namespace eng
