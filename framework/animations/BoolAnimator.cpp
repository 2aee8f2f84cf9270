/*
 * Maps a bool to an animator parameter and a state name. The three setters write the same
 * parameter and differ in what follows: nothing, a wait for the matching state, or a direct jump
 * to it.
 */
#include "framework/animations/BoolAnimator.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "framework/animations/AnimatorExtension.h"

namespace carrom {

eng::Animator& BoolAnimator::Animator() {
    // Looked up on first use and kept; an animator set beforehand takes precedence.
    if (!_animator) _animator = GetObject().GetComponent<eng::Animator>();
    if (!_animator) throw std::logic_error("The bool animator of '" + GetObject().Name() + "' has no animator.");
    return *_animator;
}

bool BoolAnimator::BoolValue() {
    return Animator().GetBool(_boolParameter);
}

void BoolAnimator::SetValue(bool value) {
    Animator().SetBool(_boolParameter, value);
}

eng::Task<> BoolAnimator::SetValueAsync(bool value) {
    eng::Animator& animator = Animator();
    animator.SetBool(_boolParameter, value);
    co_await AnimatorExtension::WaitStateAsync(animator, StateFor(value), 0);
}

void BoolAnimator::SetValueImmediately(bool value) {
    eng::Animator& animator = Animator();
    // The parameter is set as well as the state, so that transitions depending on it agree with
    // the state played and do not lead straight back out.
    animator.SetBool(_boolParameter, value);
    animator.Play(StateFor(value), 0);
}

}  // namespace carrom
