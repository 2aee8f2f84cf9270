/*
 * Runs a controller's state machine on one object: parameters set by callers decide which
 * transition is taken, and the resulting clip values are written to the object. The controller is
 * only read here; parameter values, the current and next states and the crossfade clock belong to
 * the animator. Evaluate advances time, may take one transition, then samples. A state's record
 * goes through Leave before it is overwritten, which kills its tween, and through Enter before it
 * plays, which builds one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {

// Restart needs no scene object: it fills in the parameter values and picks the entry state, while
// entering that state waits for the first Evaluate.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {
    Restart();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Leave(_current);
    Leave(_next);
    _controller = std::move(controller);
    Restart();
}

void Animator::OnCreated() {
    Engine::Current().Service<AnimatorSystem>().Register(*this);
}

void Animator::OnDisabled() {
    Restart();
}

// Speed and the choice of unscaled time survive a restart. Without a controller the current state
// stays -1, which makes Evaluate return at once.
void Animator::Restart() {
    Leave(_current);
    Leave(_next);
    _current = {};
    _next = {};
    _inTransition = false;
    _transitionTime = 0;
    _transitionDuration = 0;
    _fresh = true;
    _values.clear();
    if (!_controller) return;
    // The values share the controller's parameter indexes, so conditions can look them up
    // directly. A parameter added to the controller after this has no slot here.
    for (int i = 0; i < _controller->ParameterCount(); ++i) _values.push_back(_controller->Parameter(i).defaultValue);
    _current.state = _controller->EntryState();
}

std::string Animator::Describe() const {
    return "The animator of '" + GetObject().Name() + "'";
}

void Animator::CheckLayer(int layer) const {
    if (layer != 0)
        throw std::out_of_range(Describe() + " has no layer " + std::to_string(layer) + "; only layer 0 exists.");
}

// The lookup behind every parameter read and write. A parameter of the other kind counts as
// missing, so SetBool on a trigger warns and changes nothing. Callers must test for -1 before
// indexing the values.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* action) const {
    int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0 || _controller->Parameter(index).type != type) {
        const char* kind = type == AnimatorParameterType::Bool ? "bool parameter" : "trigger";
        EngineLog::Warning(Describe() + " has no " + kind + " \"" + std::string(name) + "\" to " + action + ".");
        return -1;
    }
    return index;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int index = ParameterIndex(name, AnimatorParameterType::Bool, "set");
    if (index >= 0) _values[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int index = ParameterIndex(name, AnimatorParameterType::Bool, "read");
    return index >= 0 && _values[static_cast<size_t>(index)];
}

void Animator::SetTrigger(std::string_view name) {
    int index = ParameterIndex(name, AnimatorParameterType::Trigger, "set");
    if (index >= 0) _values[static_cast<size_t>(index)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = ParameterIndex(name, AnimatorParameterType::Trigger, "reset");
    if (index >= 0) _values[static_cast<size_t>(index)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int index = ParameterIndex(name, AnimatorParameterType::Trigger, "read");
    return index >= 0 && _values[static_cast<size_t>(index)];
}

bool Animator::HasState(int layer, uint32_t stateHash) const {
    return layer == 0 && _controller && _controller->FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer) {
    CheckLayer(layer);
    int index = _controller ? _controller->FindState(stateName) : -1;
    if (index < 0) {
        EngineLog::Warning(Describe() + " has no state \"" + std::string(stateName) + "\" to play.");
        return;
    }
    // Passes on the full-path hash because the hash lookup tries full paths before short names.
    Play(_controller->State(index).FullPathHash(), layer);
}

void Animator::Play(uint32_t stateHash, int layer) {
    CheckLayer(layer);
    int index = _controller ? _controller->FindState(stateHash) : -1;
    if (index < 0) {
        EngineLog::Warning(Describe() + " has no state with hash " + std::to_string(stateHash) + " to play.");
        return;
    }
    // Playing the state that is already current starts it again from time 0. Parameters keep their
    // values, including triggers that are still set.
    Leave(_current);
    Leave(_next);
    _next = {};
    _inTransition = false;
    _current = {};
    _current.state = index;
    if (IsActiveAndEnabled()) {
        // The first frame is shown right here, so the next Evaluate must advance time instead of
        // showing it again.
        _fresh = false;
        Enter(_current);
        Sample();
    } else {
        // Entering may build a tween on the object, so it is put off until the next Evaluate finds
        // this flag.
        _fresh = true;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    CheckLayer(layer);
    return Info(_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    CheckLayer(layer);
    return _inTransition ? Info(_next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    CheckLayer(layer);
    return _inTransition;
}

float Animator::MotionLength(const Playing& playing) const {
    const AnimatorState& state = _controller->State(playing.state);
    if (state.Clip()) return state.Clip()->Length();
    if (state.TweenMotion()) return playing.tweenLength;
    return AnimatorState::EmptyStateLength;
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!_controller || playing.state < 0) return info;
    const AnimatorState& state = _controller->State(playing.state);
    info.fullPathHash = state.FullPathHash();
    info.shortNameHash = state.NameHash();
    info.speed = state.Speed();
    info.loop = state.Clip() && state.Clip()->Loop();
    float length = MotionLength(playing);
    // A 2 second clip at speed 2 has length 1; after 0.5 seconds its normalized time is 0.5 * 2 /
    // 2 = 0.5. At speed 0 the plain length is kept, which avoids dividing by zero.
    info.length = state.Speed() > 0 ? length / state.Speed() : length;
    // A motion of no length is over as soon as it starts.
    info.normalizedTime = length > 0 ? playing.time * state.Speed() / length : 1.0f;
    return info;
}

void Animator::Enter(Playing& playing) {
    playing.entered = true;
    const AnimatorState& state = _controller->State(playing.state);
    if (!state.TweenMotion()) return;
    playing.tween = state.TweenMotion()(GetObject());
    playing.tween.SetLink(&GetObject());
    float length = playing.tween.Duration(false);
    // A duration that is not finite is stored as 0, so the state reports normalized time 1 from
    // the start and exit times up to 1 are met at once.
    playing.tweenLength = std::isfinite(length) ? length : 0;
}

// Works on a record without an active tween too, so callers need no check. The state index and
// time stay as they were.
void Animator::Leave(Playing& playing) {
    if (playing.tween.IsActive()) playing.tween.Kill();
    playing.tween = {};
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // Normalized time is not wrapped for loops: an exit time of 0.9 is reached in the first round
    // and stays reached in later ones.
    if (transition.HasExitTime() && Info(_current).normalizedTime < transition.ExitTime()) return false;
    // All conditions must be true together. With none, the transition holds as soon as any exit
    // time is reached.
    for (const auto& condition : transition.Conditions()) {
        bool value = _values[static_cast<size_t>(condition.parameter)];
        bool wanted = condition.mode != AnimatorConditionMode::IfNot;
        if (value != wanted) return false;
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition() const {
    for (const auto& transition : _controller->AnyStateTransitions()) {
        // Without this check, an any-state transition whose bool stays true would re-enter its own
        // destination again and again.
        if (transition.Destination() == _current.state && !transition.CanTransitionToSelf()) continue;
        if (Holds(transition)) return &transition;
    }
    for (const auto& transition : _controller->State(_current.state).Transitions())
        if (Holds(transition)) return &transition;
    return nullptr;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Clears just the triggers this transition asked for; other triggers stay set for later
    // transitions.
    for (const auto& condition : transition.Conditions())
        if (condition.mode == AnimatorConditionMode::Trigger) _values[static_cast<size_t>(condition.parameter)] = false;
    // A tween cannot be blended: the destination takes over when the transition starts.
    Leave(_current);
    Playing destination;
    destination.state = transition.Destination();
    Enter(destination);
    // Without a crossfade the destination becomes current now, so the sampling that follows in
    // Evaluate shows it at time 0.
    if (transition.Duration() <= 0) {
        _current = std::move(destination);
        return;
    }
    _next = std::move(destination);
    _inTransition = true;
    _transitionTime = 0;
    _transitionDuration = transition.Duration();
}

void Animator::Evaluate(float deltaSeconds) {
    if (!_controller || _current.state < 0) return;
    // The first step after a restart spends no time and tries no transition, so the state's first
    // frame is shown whatever the delta is.
    if (_fresh) {
        _fresh = false;
        if (!_current.entered) Enter(_current);
        Sample();
        return;
    }
    float delta = std::max(deltaSeconds, 0.0f) * _speed;
    if (_inTransition) {
        _current.time += delta;
        _next.time += delta;
        _transitionTime += delta;
        // No transition is tried during a crossfade or in the step that ends it. The destination
        // keeps the time it gathered while fading in, so its clip continues without a jump.
        if (_transitionTime >= _transitionDuration) {
            Leave(_current);
            _current = std::move(_next);
            _next = {};
            _inTransition = false;
        }
    } else {
        _current.time += delta;
        if (const AnimatorTransition* transition = FindTransition()) Take(*transition);
    }
    Sample();
}

void Animator::Sample() {
    SceneObject& target = GetObject();
    // Null for tween and empty states, which have nothing to sample here.
    auto clipOf = [&](const Playing& p) { return _controller->State(p.state).Clip().get(); };
    auto clipTime = [&](const Playing& p) { return p.time * _controller->State(p.state).Speed(); };

    const AnimationClip* current = clipOf(_current);
    if (!_inTransition) {
        if (current) current->Sample(target, clipTime(_current));
        return;
    }
    const AnimationClip* next = clipOf(_next);
    // When the destination has no clip, the source clip stops being written as soon as the
    // crossfade begins.
    if (!next) return;
    if (!current) {
        next->Sample(target, clipTime(_next));
        return;
    }
    float weight = _transitionDuration > 0 ? std::clamp(_transitionTime / _transitionDuration, 0.0f, 1.0f) : 1.0f;
    float fromTime = current->LocalTime(clipTime(_current));
    float toTime = next->LocalTime(clipTime(_next));
    const auto& fromTracks = current->Tracks();
    const auto& toTracks = next->Tracks();
    // Marks destination tracks already mixed with a source track. The loop at the end applies the
    // rest at full value, since they have nothing to blend with.
    std::vector<bool> blended(toTracks.size(), false);
    for (const auto& from : fromTracks) {
        float value = from.Evaluate(fromTime);
        const AnimationTrack* writer = &from;
        // Tracks without a property name are never paired: both clips' versions are written, the
        // destination's last.
        if (!from.Property().empty())
            for (size_t i = 0; i < toTracks.size(); ++i)
                if (!blended[i] && toTracks[i].Property() == from.Property()) {
                    // A crossfade 0.05 seconds into 0.2 has weight 0.25, so a source value of 10
                    // and a destination value of 30 give 15. The destination track's setter then
                    // writes it.
                    value += (toTracks[i].Evaluate(toTime) - value) * weight;
                    writer = &toTracks[i];
                    blended[i] = true;
                    break;
                }
        writer->Apply(target, value);
    }
    for (size_t i = 0; i < toTracks.size(); ++i)
        if (!blended[i]) toTracks[i].Apply(target, toTracks[i].Evaluate(toTime));
}

}  // namespace eng
