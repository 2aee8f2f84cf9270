#pragma once
#include <cstdint>
#include <string_view>

#include "engine/tasks/Task.h"

// Awaiting animator states. Each wait is tested once per frame in the late step, after the animators
// were evaluated (see AnimatorSystem for the order among waits and what happens when the animator goes).
// None takes a token and none times out: a wait for a state that never comes does not end. A wait for
// a state (or a trigger) that the animator does not have, or on a layer other than 0, can never end
// either, so it fails at once instead: the task is faulted with std::invalid_argument naming the object
// and the state.

namespace eng {

class Animator;

// Ends at the first late step at which the state is the current one (for a state that is already
// current: the next late step, never inside this call).
Task<> WaitStateAsync(Animator& animator, std::string_view stateName, int layer = 0);
Task<> WaitStateAsync(Animator& animator, uint32_t stateHash, int layer = 0);
// Ends when the layer has changed into the state; a state that is current when the wait begins has to
// be left and entered again.
Task<> WaitStateEnterAsync(Animator& animator, std::string_view stateName, int layer = 0);
Task<> WaitStateEnterAsync(Animator& animator, uint32_t stateHash, int layer = 0);
// Ends once the state has been current (at the call or at a late step) and then is not.
Task<> WaitStateFinishAsync(Animator& animator, std::string_view stateName, int layer = 0);
Task<> WaitStateFinishAsync(Animator& animator, uint32_t stateHash, int layer = 0);
// Sets the trigger, waits until the current state A has been left, then until the state B that the
// trigger led to has been left as well.
Task<> SetTriggerAsync(Animator& animator, std::string_view triggerName, int layer = 0);

}  // namespace eng
