/*
 * Forwards enabling and disabling to a bool animator's parameter without waiting for the state to
 * follow.
 */
#include "framework/animations/BoolAnimatorTrigger.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace carrom {

BoolAnimator& BoolAnimatorTrigger::Animator() {
    // Resolved lazily, so whichever handler runs first finds the animator.
    if (!_animator) _animator = GetObject().GetComponent<BoolAnimator>();
    if (!_animator)
        throw std::logic_error("The bool animator trigger of '" + GetObject().Name() + "' has no bool animator.");
    return *_animator;
}

void BoolAnimatorTrigger::OnEnabled() {
    Animator().SetValue(true);
}

void BoolAnimatorTrigger::OnDisabled() {
    Animator().SetValue(false);
}

}  // namespace carrom
