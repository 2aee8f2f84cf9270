#pragma once
#include <string>
#include <vector>

namespace eng {

class AnimatorController;

enum class AnimatorConditionMode {
    If,       // a bool parameter is true
    IfNot,    // a bool parameter is false
    Trigger,  // a trigger is set; taking the transition resets it
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
};

// A way from one state (or from any state) to another. It is taken when all its conditions hold and,
// with an exit time, once the source state's normalized time has reached it. A transition without
// conditions and without an exit time is taken at once. Its duration, in seconds, is the crossfade
// during which the source stays the current state; zero switches within the evaluation that takes it.
class AnimatorTransition {
public:
    // Conditions name parameters the controller already has, of the right kind (std::invalid_argument).
    AnimatorTransition& When(std::string_view boolParameter, bool value);
    AnimatorTransition& OnTrigger(std::string_view trigger);
    AnimatorTransition& SetExitTime(float normalizedTime);
    AnimatorTransition& SetDuration(float seconds);
    // Any-state transitions only: whether the transition may restart the state it leads to.
    AnimatorTransition& SetCanTransitionToSelf(bool canTransitionToSelf);

    int Source() const { return _source; }  // -1: any state
    int Destination() const { return _destination; }
    const std::vector<AnimatorCondition>& Conditions() const { return _conditions; }
    bool HasExitTime() const { return _hasExitTime; }
    float ExitTime() const { return _exitTime; }
    float Duration() const { return _duration; }
    bool CanTransitionToSelf() const { return _canTransitionToSelf; }

private:
    friend class AnimatorController;
    AnimatorTransition(const AnimatorController& controller, int source, int destination)
        : _controller(&controller), _source(source), _destination(destination) {}

    const AnimatorController* _controller;
    int _source;
    int _destination;
    std::vector<AnimatorCondition> _conditions;
    bool _hasExitTime = false;
    float _exitTime = 1;
    float _duration = 0;
    bool _canTransitionToSelf = false;
};

}  // namespace eng
