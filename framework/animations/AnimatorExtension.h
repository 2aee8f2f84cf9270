#pragma once
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Awaiting the states of an animator. Each wait is tested once per frame, in the late update after the
// animators were evaluated, by the AnimatorTaskProxy on the animator's object (added on first use). None
// takes a token and none times out; a wait whose object is destroyed never ends. A state may be named
// by its short name or its full path.
//
// A wait for a state (or a trigger) that the animator does not have, or on a layer other than 0, could
// never end; it fails at once instead, with std::invalid_argument naming the object and the state.
class AnimatorExtension {
public:
    // Ends when the layer's current state is the state; for the current one, at the next late update.
    static eng::Task<> WaitStateAsync(eng::Animator& animator, std::string_view stateName, int layer);
    static eng::Task<> WaitStateAsync(eng::Animator& animator, uint32_t stateHash, int layer);
    // Ends when the layer changes into the state; a state current at the call has to be left first.
    static eng::Task<> WaitStateEnterAsync(eng::Animator& animator, std::string_view stateName, int layer);
    static eng::Task<> WaitStateEnterAsync(eng::Animator& animator, uint32_t stateHash, int layer);
    // Ends when the state has been current since the call and then is not.
    static eng::Task<> WaitStateFinishAsync(eng::Animator& animator, std::string_view stateName, int layer);
    static eng::Task<> WaitStateFinishAsync(eng::Animator& animator, uint32_t stateHash, int layer);
    // Sets the trigger and ends when the state current at the call, and then the state the trigger led
    // to, have both been left.
    static eng::Task<> SetTriggerAsync(eng::Animator& animator, std::string_view triggerName, int layer);
};

}  // namespace carrom
