/*
 * Builds the state machine and finds its parts by name or hash. Mistakes throw while it is being
 * built: a transition can join only states already added, and a condition can use only a parameter
 * already added. Transitions and conditions keep indexes, which stay right because nothing is
 * removed or reordered. States and transitions sit in deques, so the references returned for
 * chained setup stay valid as more are added.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include "engine/anim/StateHash.h"

namespace eng {

// The hashes are computed from the members, not from the moved-from arguments, so both strings
// must stay declared before the hashes.
AnimatorState::AnimatorState(std::string name, std::string fullPath)
    : _name(std::move(name)),
      _fullPath(std::move(fullPath)),
      _nameHash(StateHash(_name)),
      _fullPathHash(StateHash(_fullPath)) {}

AnimatorTransition& AnimatorTransition::When(std::string_view boolParameter, bool value) {
    int index = _controller->FindParameter(boolParameter);
    if (index < 0 || _controller->Parameter(index).type != AnimatorParameterType::Bool)
        throw std::invalid_argument("the animator controller has no bool parameter \"" + std::string(boolParameter) +
                                    "\"");
    // Each call adds a condition to those already there, and the animator requires all of them.
    _conditions.push_back({value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, index});
    return *this;
}

AnimatorTransition& AnimatorTransition::OnTrigger(std::string_view trigger) {
    int index = _controller->FindParameter(trigger);
    if (index < 0 || _controller->Parameter(index).type != AnimatorParameterType::Trigger)
        throw std::invalid_argument("the animator controller has no trigger \"" + std::string(trigger) + "\"");
    _conditions.push_back({AnimatorConditionMode::Trigger, index});
    return *this;
}

// Counted in lengths of the source state's motion: 0.5 is halfway, and 1.5 waits for one and a
// half play-throughs.
AnimatorTransition& AnimatorTransition::SetExitTime(float normalizedTime) {
    _hasExitTime = true;
    _exitTime = normalizedTime < 0 ? 0 : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::SetDuration(float seconds) {
    // A duration of 0 switches states at once, without a crossfade.
    _duration = seconds < 0 ? 0 : seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::SetCanTransitionToSelf(bool canTransitionToSelf) {
    _canTransitionToSelf = canTransitionToSelf;
    return *this;
}

AnimatorController::AnimatorController(std::string layerName) : _layerName(std::move(layerName)) {}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, bool defaultValue) {
    // Bools and triggers share one set of names, so a trigger cannot reuse a bool's name.
    if (FindParameter(name) >= 0)
        throw std::invalid_argument("the animator controller already has a parameter \"" + name + "\"");
    // Taken first because the next line moves `name` away while building the entry.
    uint32_t hash = StateHash(name);
    _parameters.push_back({std::move(name), hash, type, defaultValue});
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue);
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, false);
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name) {
    if (name.empty()) throw std::invalid_argument("an animator state needs a name");
    for (const auto& state : _states)
        if (state.Name() == name)
            throw std::invalid_argument("the animator controller already has a state \"" + name + "\"");
    // Also needed before the move below. In layer "Base Layer", state "Visible" gets the path
    // "Base Layer.Visible".
    std::string fullPath = _layerName + "." + name;
    _states.push_back(AnimatorState(std::move(name), std::move(fullPath)));
    if (_entry < 0) _entry = 0;
    return _states.back();
}

AnimatorController& AnimatorController::SetEntryState(std::string_view name) {
    _entry = RequireState(name);
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    // Both names are resolved before anything is stored, so an unknown one throws and leaves the
    // controller unchanged.
    int source = RequireState(from);
    int destination = RequireState(to);
    auto& list = _states[static_cast<size_t>(source)]._transitions;
    list.push_back(AnimatorTransition(*this, source, destination));
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    int destination = RequireState(to);
    // The source is -1 because the transition belongs to no single state.
    _anyState.push_back(AnimatorTransition(*this, -1, destination));
    return _anyState.back();
}

// Two separate passes, so a full-path match on a later state wins over a short-name match on an
// earlier one.
int AnimatorController::FindState(uint32_t hash) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].FullPathHash() == hash) return static_cast<int>(i);
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].NameHash() == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    // Hashing the text lets the same search accept a short name or a full path.
    return FindState(StateHash(name));
}

int AnimatorController::RequireState(std::string_view name) const {
    int index = FindState(name);
    if (index < 0) throw std::invalid_argument("the animator controller has no state \"" + std::string(name) + "\"");
    return index;
}

// Compares the text itself, unlike the state lookup, and gives -1 when no parameter has that name.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace eng
