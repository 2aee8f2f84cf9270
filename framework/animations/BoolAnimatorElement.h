#pragma once
#include "engine/core/Ref.h"
#include "framework/animations/AnimationElement.h"
#include "framework/animations/BoolAnimator.h"

namespace carrom {

// Plays a bool animator to one value: shown or hidden.
class BoolAnimatorElement final : public AnimationElement {
public:
    void SetAnimator(BoolAnimator* animator) { _animator = animator; }
    void SetValue(bool value) { _value = value; }

    // Fails with std::logic_error when the bool animator is missing.
    eng::Task<> AnimateAsync() override;

private:
    eng::Ref<BoolAnimator> _animator;
    bool _value = false;
};

}  // namespace carrom
