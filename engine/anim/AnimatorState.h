#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/tween/Tween.h"

namespace eng {

class SceneObject;

// A state of an animator: its names and hashes, its motion and its outgoing transitions. The motion is
// a keyframe clip, or a tween builder that the animator calls on entering the state (the tween is killed
// when the state is left), or nothing: an empty state lasts one second.
class AnimatorState {
public:
    using TweenBuilder = std::function<Tween(SceneObject&)>;
    static constexpr float EmptyStateLength = 1;

    const std::string& Name() const { return _name; }
    const std::string& FullPath() const { return _fullPath; }
    uint32_t NameHash() const { return _nameHash; }
    uint32_t FullPathHash() const { return _fullPathHash; }

    AnimatorState& SetClip(std::shared_ptr<const AnimationClip> clip) {
        _clip = std::move(clip);
        _tween = nullptr;
        return *this;
    }
    AnimatorState& SetTween(TweenBuilder builder) {
        _tween = std::move(builder);
        _clip = nullptr;
        return *this;
    }
    // Playback speed of the motion; 0 holds it at its start.
    AnimatorState& SetSpeed(float speed) {
        _speed = speed < 0 ? 0 : speed;
        return *this;
    }

    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
    const TweenBuilder& TweenMotion() const { return _tween; }
    float Speed() const { return _speed; }
    const std::deque<AnimatorTransition>& Transitions() const { return _transitions; }

private:
    friend class AnimatorController;
    AnimatorState(std::string name, std::string fullPath);

    std::string _name;
    std::string _fullPath;
    uint32_t _nameHash;
    uint32_t _fullPathHash;
    std::shared_ptr<const AnimationClip> _clip;
    TweenBuilder _tween;
    float _speed = 1;
    std::deque<AnimatorTransition> _transitions;
};

}  // namespace eng
