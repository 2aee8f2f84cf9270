#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "framework/animations/AnimatorTaskSource.h"

namespace carrom {

// Holds while the layer's current state is the one named by the hash (full path or short name).
class AnimatorWaitStateTaskSource final : public AnimatorTaskSource {
public:
    AnimatorWaitStateTaskSource(eng::Animator& animator, int layer, uint32_t stateNameHash)
        : _animator(&animator), _layer(layer), _stateNameHash(stateNameHash) {}

    bool IsComplete() override;

private:
    eng::Ref<eng::Animator> _animator;
    int _layer;
    uint32_t _stateNameHash;
};

}  // namespace carrom
