/*
 * Turns requests to await a state or a trigger into waits of the current AnimatorSystem. The
 * functions for states pass a hash and a readable text to a shared helper, which checks the layer
 * and the state before it adds the wait. The trigger variant makes its own checks, then chains two
 * finish waits in a coroutine.
 */
#include "engine/anim/AnimatorWaits.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {

// The text completes the sentence: "layer 1" gives "has no layer 1." The error travels in the
// returned task instead of being thrown from the call.
Task<> Fail(const Animator& animator, const std::string& what) {
    std::string message = "The animator of '" + animator.GetObject().Name() + "' has no " + what + ".";
    return Task<>::FromException(std::make_exception_ptr(std::invalid_argument(message)));
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

Task<> Wait(Animator& animator, uint32_t hash, int layer, AnimatorWaitKind kind, const std::string& stateText) {
    if (layer != 0) return Fail(animator, "layer " + std::to_string(layer));
    if (!animator.HasState(layer, hash)) return Fail(animator, "state " + stateText);
    return AnimatorSystem::Current().AddWait(animator, kind, hash);
}

std::string HashText(uint32_t hash) {
    return "with hash " + std::to_string(hash);
}

// The trigger is taken by value so that the coroutine frame owns its text; a view could outlive
// the caller's string.
Task<> TriggerAndWaitAsync(Ref<Animator> animator, std::string trigger) {
    AnimatorSystem& system = AnimatorSystem::Current();
    // Read before the trigger is set. If A is current and the trigger leads to B, the first wait
    // lasts until A is no longer current, crossfade included; the second takes whichever state is
    // current then, here B.
    AnimatorStateInfo from = animator->GetCurrentAnimatorStateInfo();
    animator->SetTrigger(trigger);
    co_await system.AddWait(*animator, AnimatorWaitKind::Finish, from.fullPathHash);
    // Resumed inside the late step: a wait whose animator is gone never gets here.
    AnimatorStateInfo to = animator->GetCurrentAnimatorStateInfo();
    co_await system.AddWait(*animator, AnimatorWaitKind::Finish, to.fullPathHash);
}

}  // namespace

Task<> WaitStateAsync(Animator& animator, std::string_view stateName, int layer) {
    return Wait(animator, Animator::StringToHash(stateName), layer, AnimatorWaitKind::Current, Quoted(stateName));
}

Task<> WaitStateAsync(Animator& animator, uint32_t stateHash, int layer) {
    return Wait(animator, stateHash, layer, AnimatorWaitKind::Current, HashText(stateHash));
}

Task<> WaitStateEnterAsync(Animator& animator, std::string_view stateName, int layer) {
    return Wait(animator, Animator::StringToHash(stateName), layer, AnimatorWaitKind::Enter, Quoted(stateName));
}

Task<> WaitStateEnterAsync(Animator& animator, uint32_t stateHash, int layer) {
    return Wait(animator, stateHash, layer, AnimatorWaitKind::Enter, HashText(stateHash));
}

Task<> WaitStateFinishAsync(Animator& animator, std::string_view stateName, int layer) {
    return Wait(animator, Animator::StringToHash(stateName), layer, AnimatorWaitKind::Finish, Quoted(stateName));
}

Task<> WaitStateFinishAsync(Animator& animator, uint32_t stateHash, int layer) {
    return Wait(animator, stateHash, layer, AnimatorWaitKind::Finish, HashText(stateHash));
}

Task<> SetTriggerAsync(Animator& animator, std::string_view triggerName, int layer) {
    if (layer != 0) return Fail(animator, "layer " + std::to_string(layer));
    const auto& controller = animator.Controller();
    // Without a controller the index is -1, and the test below stops before it reads the
    // controller.
    int index = controller ? controller->FindParameter(triggerName) : -1;
    if (index < 0 || controller->Parameter(index).type != AnimatorParameterType::Trigger)
        return Fail(animator, "trigger " + Quoted(triggerName));
    // Without states the current hash stays zero, so a finish wait for it would never end.
    if (controller->StateCount() == 0) return Fail(animator, "states");
    return TriggerAndWaitAsync(&animator, std::string(triggerName));
}

}  // namespace eng
