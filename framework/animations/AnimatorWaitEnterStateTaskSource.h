#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Ref.h"
#include "framework/animations/AnimatorTaskSource.h"

namespace carrom {

// Holds when the layer has changed into the state: a state that is current when the wait begins has to
// be left and entered again.
class AnimatorWaitEnterStateTaskSource final : public AnimatorTaskSource {
public:
    AnimatorWaitEnterStateTaskSource(eng::Animator& animator, int layer, uint32_t waitingStateHash)
        : _animator(&animator),
          _layer(layer),
          _waitingStateHash(waitingStateHash),
          _stateInfo(animator.GetCurrentAnimatorStateInfo(layer)) {}

    bool IsComplete() override;

private:
    eng::Ref<eng::Animator> _animator;
    int _layer;
    uint32_t _waitingStateHash;
    eng::AnimatorStateInfo _stateInfo;  // the layer's state as last seen
};

}  // namespace carrom
