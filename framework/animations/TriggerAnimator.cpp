/*
 * Fires a trigger on an animator found on first use and kept, optionally waiting for a state to
 * finish.
 */
#include "framework/animations/TriggerAnimator.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "framework/animations/AnimatorExtension.h"

namespace carrom {

eng::Animator& TriggerAnimator::Animator() {
    // The lookup also runs again if the kept reference has become empty, for example after
    // SetAnimator(nullptr).
    if (!_animator) _animator = GetObject().GetComponent<eng::Animator>();
    if (!_animator) throw std::logic_error("The trigger animator of '" + GetObject().Name() + "' has no animator.");
    return *_animator;
}

void TriggerAnimator::Run() {
    Animator().SetTrigger(_trigger);
}

eng::Task<> TriggerAnimator::RunAsync() {
    eng::Animator& animator = Animator();
    animator.SetTrigger(_trigger);
    co_await AnimatorExtension::WaitStateFinishAsync(animator, _stateName, 0);
}

}  // namespace carrom
