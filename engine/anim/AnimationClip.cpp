/*
 * Turns a play time into a position within the clip and writes each track's value at that position
 * to the target object.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationClip& AnimationClip::Add(AnimationTrack track) {
    _tracks.push_back(std::move(track));
    return *this;
}

float AnimationClip::Length() const {
    if (_length >= 0) return _length;
    float length = 0;
    for (const auto& track : _tracks) length = std::max(length, track.Length());
    return length;
}

float AnimationClip::LocalTime(float time) const {
    float length = Length();
    if (time <= 0 || length <= 0) return 0;
    if (!_loop) return std::min(time, length);
    // With a length of 2, time 5 gives 1 and time 2 gives 0, so a loop restarts exactly at its
    // end.
    return std::fmod(time, length);
}

void AnimationClip::Sample(SceneObject& target, float time) const {
    float local = LocalTime(time);
    for (const auto& track : _tracks) track.Apply(target, track.Evaluate(local));
}

}  // namespace eng
