#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace carrom {

// One bool parameter of an animator with one state for true and one for false: the usual shown and
// hidden states of a view. The animator is the one on the same object unless another is set.
class BoolAnimator final : public eng::Component {
public:
    void SetAnimator(eng::Animator* animator) { _animator = animator; }
    void SetBoolParameter(std::string name) { _boolParameter = std::move(name); }
    void SetTrueState(std::string name) { _trueState = std::move(name); }
    void SetFalseState(std::string name) { _falseState = std::move(name); }

    bool BoolValue();
    // Sets the parameter and returns at once.
    void SetValue(bool value);
    // Sets the parameter, then ends at the first late update at which the matching state is current
    // (never inside this call). Fails at once when the animator lacks that state.
    eng::Task<> SetValueAsync(bool value);
    // Sets the parameter and shows the matching state at once, without a transition.
    void SetValueImmediately(bool value);

private:
    // std::logic_error when there is no animator.
    eng::Animator& Animator();
    const std::string& StateFor(bool value) const { return value ? _trueState : _falseState; }

    std::string _boolParameter = "Visible";
    std::string _trueState = "Visible";
    std::string _falseState = "Hidden";
    eng::Ref<eng::Animator> _animator;
};

}  // namespace carrom
