#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace eng {

class SceneObject;

// One key of a float track: the value at `time` seconds; `ease` shapes the way to the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// A float property over time, written to the animated object through a setter. Tracks of two clips
// that name the same property blend while the animator crosses from one clip to the other.
class AnimationTrack {
public:
    using Setter = std::function<void(SceneObject&, float)>;

    // Keys are sorted by time; a track needs at least one key and a setter.
    AnimationTrack(std::string property, std::vector<Keyframe> keys, Setter setter);

    // Tracks of the object's own transform.
    static AnimationTrack LocalPositionX(std::vector<Keyframe> keys);
    static AnimationTrack LocalPositionY(std::vector<Keyframe> keys);
    static AnimationTrack LocalScale(std::vector<Keyframe> keys);  // x and y together; z is left alone
    static AnimationTrack LocalScaleX(std::vector<Keyframe> keys);
    static AnimationTrack LocalScaleY(std::vector<Keyframe> keys);
    static AnimationTrack LocalRotationZ(std::vector<Keyframe> keys);  // degrees

    const std::string& Property() const { return _property; }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // The time of the last key.
    float Length() const { return _keys.back().time; }

    // The value at `time`: the first key's value before it, the last key's after it.
    float Evaluate(float time) const;
    void Apply(SceneObject& target, float value) const { _setter(target, value); }

private:
    std::string _property;
    std::vector<Keyframe> _keys;
    Setter _setter;
};

}  // namespace eng
