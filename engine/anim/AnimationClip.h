#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace eng {

class SceneObject;

// Keyframe tracks played together. Its length is the last key of all tracks unless set; a looping clip
// wraps round, a clip that does not loop holds its last values.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    AnimationClip& Add(AnimationTrack track);
    AnimationClip& SetLoop(bool loop) {
        _loop = loop;
        return *this;
    }
    // A length other than the last key's time (a pause at the end, or a loop cut short). Negative: none.
    AnimationClip& SetLength(float seconds) {
        _length = seconds;
        return *this;
    }

    const std::string& Name() const { return _name; }
    bool Loop() const { return _loop; }
    float Length() const;
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }

    // The time within one play-through, `time` seconds after the clip started.
    float LocalTime(float time) const;
    // Writes every track's value at `time` seconds after the start.
    void Sample(SceneObject& target, float time) const;

private:
    std::string _name;
    std::vector<AnimationTrack> _tracks;
    bool _loop = false;
    float _length = -1;
};

}  // namespace eng
