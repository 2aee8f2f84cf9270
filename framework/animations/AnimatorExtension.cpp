/*
 * Turns a request to await an animator state into a task. The public overloads reduce a name or
 * hash to a hash plus a text for errors; the shared template checks the request, builds the
 * matching wait source and hands it to the proxy on the animator's object, whose late update ends
 * the task. Awaiting a trigger chains two finish waits in a coroutine. Requests that fail a check
 * come back as already failed tasks, so the error surfaces where the task is awaited, not at the
 * call.
 */
#include "framework/animations/AnimatorExtension.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/animations/AnimatorTaskProxy.h"
#include "framework/animations/AnimatorWaitEnterStateTaskSource.h"
#include "framework/animations/AnimatorWaitFinishStateTaskSource.h"
#include "framework/animations/AnimatorWaitStateTaskSource.h"
#include "framework/extras/SceneObjectExtensions.h"

namespace carrom {
namespace {

eng::Task<> Fail(const eng::Animator& animator, const std::string& what) {
    std::string message = "The animator of '" + animator.GetObject().Name() + "' has no " + what + ".";
    return eng::Task<>::FromException(std::make_exception_ptr(std::invalid_argument(message)));
}

std::string Quoted(std::string_view name) {
    return "state \"" + std::string(name) + "\"";
}

// A hash cannot be turned back into a name, so the message shows the number itself.
std::string HashText(uint32_t hash) {
    return "state with hash " + std::to_string(hash);
}

// TSource picks the condition; the checks are the same for all three. They come before the proxy
// is fetched, so a rejected request adds no component. The source is built during the call, which
// makes the state current at that moment the starting point for sources that look at it.
template <class TSource>
eng::Task<> Wait(eng::Animator& animator, uint32_t hash, int layer, const std::string& stateText) {
    if (layer != 0) return Fail(animator, "layer " + std::to_string(layer));
    if (!animator.HasState(layer, hash)) return Fail(animator, stateText);
    auto& proxy = SceneObjectExtensions::GetOrAddComponent<AnimatorTaskProxy>(animator);
    return proxy.AddTask(std::make_shared<TSource>(animator, layer, hash));
}

// The parameters are values because the coroutine outlives the call that started it: a reference
// or view to the caller's text could dangle.
eng::Task<> TriggerAndWaitAsync(eng::Ref<eng::Animator> animator, std::string trigger, int layer) {
    // Read before the trigger is set, so that this is the state to be left. With a trigger leading
    // from Idle to Open, `from` is Idle, the first wait ends once Idle is left, `to` is then Open,
    // and the second wait ends once Open is left.
    eng::AnimatorStateInfo from = animator->GetCurrentAnimatorStateInfo(layer);
    animator->SetTrigger(trigger);
    co_await AnimatorExtension::WaitStateFinishAsync(*animator, from.fullPathHash, layer);
    // Resumed inside the proxy's late update; the proxy lives on the animator's object, so the animator
    // is still there.
    eng::AnimatorStateInfo to = animator->GetCurrentAnimatorStateInfo(layer);
    // `to` is current when this wait is made, so it counts as seen already. If nothing leads out
    // of that state, the task stays pending.
    co_await AnimatorExtension::WaitStateFinishAsync(*animator, to.fullPathHash, layer);
}

}  // namespace

eng::Task<> AnimatorExtension::WaitStateAsync(eng::Animator& animator, std::string_view stateName, int layer) {
    return Wait<AnimatorWaitStateTaskSource>(animator, eng::Animator::StringToHash(stateName), layer,
                                             Quoted(stateName));
}

eng::Task<> AnimatorExtension::WaitStateAsync(eng::Animator& animator, uint32_t stateHash, int layer) {
    return Wait<AnimatorWaitStateTaskSource>(animator, stateHash, layer, HashText(stateHash));
}

eng::Task<> AnimatorExtension::WaitStateEnterAsync(eng::Animator& animator, std::string_view stateName, int layer) {
    return Wait<AnimatorWaitEnterStateTaskSource>(animator, eng::Animator::StringToHash(stateName), layer,
                                                  Quoted(stateName));
}

eng::Task<> AnimatorExtension::WaitStateEnterAsync(eng::Animator& animator, uint32_t stateHash, int layer) {
    return Wait<AnimatorWaitEnterStateTaskSource>(animator, stateHash, layer, HashText(stateHash));
}

eng::Task<> AnimatorExtension::WaitStateFinishAsync(eng::Animator& animator, std::string_view stateName, int layer) {
    return Wait<AnimatorWaitFinishStateTaskSource>(animator, eng::Animator::StringToHash(stateName), layer,
                                                   Quoted(stateName));
}

eng::Task<> AnimatorExtension::WaitStateFinishAsync(eng::Animator& animator, uint32_t stateHash, int layer) {
    return Wait<AnimatorWaitFinishStateTaskSource>(animator, stateHash, layer, HashText(stateHash));
}

// Not a coroutine itself: the checks run and the name is copied before the call returns, so the
// view need not outlive it.
eng::Task<> AnimatorExtension::SetTriggerAsync(eng::Animator& animator, std::string_view triggerName, int layer) {
    if (layer != 0) return Fail(animator, "layer " + std::to_string(layer));
    const auto& controller = animator.Controller();
    // Without a controller the index is -1, and the test below returns before the controller is
    // dereferenced.
    int index = controller ? controller->FindParameter(triggerName) : -1;
    if (index < 0 || controller->Parameter(index).type != eng::AnimatorParameterType::Trigger)
        return Fail(animator, "trigger \"" + std::string(triggerName) + "\"");
    if (controller->StateCount() == 0) return Fail(animator, "states");
    return TriggerAndWaitAsync(&animator, std::string(triggerName), layer);
}

}  // namespace carrom
