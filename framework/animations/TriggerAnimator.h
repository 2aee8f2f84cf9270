#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Fires one trigger of an animator and can wait until the state it leads to is over. The animator is the
// one on the same object unless another is set.
class TriggerAnimator final : public eng::Component {
public:
    void SetAnimator(eng::Animator* animator) { _animator = animator; }
    void SetTrigger(std::string name) { _trigger = std::move(name); }
    void SetStateName(std::string name) { _stateName = std::move(name); }

    void Run();
    // Sets the trigger, then ends once the state has been entered and left. Fails at once when the
    // animator lacks the state.
    eng::Task<> RunAsync();

private:
    eng::Animator& Animator();

    std::string _trigger = "Run";
    std::string _stateName = "Run";
    eng::Ref<eng::Animator> _animator;
};

}  // namespace carrom
