#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/animations/BoolAnimator.h"

namespace carrom {

// Ties a bool animator to the enabled state of its object: true while enabled, false once disabled.
// The bool animator is the one on the same object unless another is set.
class BoolAnimatorTrigger final : public eng::Component {
public:
    void SetAnimator(BoolAnimator* animator) { _animator = animator; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    BoolAnimator& Animator();

    eng::Ref<BoolAnimator> _animator;
};

}  // namespace carrom
