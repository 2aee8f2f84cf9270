#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "framework/animations/AnimatorTaskSource.h"

namespace carrom {

// Holds once the state has been current since the wait began and no longer is. A state that is current
// when the wait is made counts as seen: a transition that leaves it before the first test (one without
// crossfade, taken in the same frame) still ends the wait.
class AnimatorWaitFinishStateTaskSource final : public AnimatorTaskSource {
public:
    AnimatorWaitFinishStateTaskSource(eng::Animator& animator, int layer, uint32_t waitingStateHash)
        : _animator(&animator),
          _layer(layer),
          _waitingStateHash(waitingStateHash),
          _isWaitStateStart(!animator.GetCurrentAnimatorStateInfo(layer).Matches(waitingStateHash)) {}

    bool IsComplete() override;

private:
    eng::Ref<eng::Animator> _animator;
    int _layer;
    uint32_t _waitingStateHash;
    bool _isWaitStateStart;  // the state has not been seen yet
};

}  // namespace carrom
