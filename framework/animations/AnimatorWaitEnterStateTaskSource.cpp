/*
 * Compares the layer's state with the one last seen and holds only on a change into the awaited
 * state.
 */
#include "framework/animations/AnimatorWaitEnterStateTaskSource.h"

namespace carrom {

bool AnimatorWaitEnterStateTaskSource::IsComplete() {
    if (!_animator) return false;
    eng::AnimatorStateInfo current = _animator->GetCurrentAnimatorStateInfo(_layer);
    if (current.IsSameState(_stateInfo)) return false;
    // Every change is recorded, not just a match: awaiting B through A, C, B, the test fails at C
    // and holds at B.
    _stateInfo = current;
    return current.Matches(_waitingStateHash);
}

}  // namespace carrom
