/*
 * Adapts a bool animator to the awaitable effect interface: the task ends when the state for the
 * stored value is reached.
 */
#include "framework/animations/BoolAnimatorElement.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace carrom {

eng::Task<> BoolAnimatorElement::AnimateAsync() {
    BoolAnimator* animator = _animator.Get();
    if (!animator) throw std::logic_error("The animator element of '" + GetObject().Name() + "' has no animator.");
    co_await animator->SetValueAsync(_value);
}

}  // namespace carrom
