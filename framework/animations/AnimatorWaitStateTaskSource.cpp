/*
 * Tests only the current state and keeps no history, so a state passed through between two tests
 * is missed.
 */
#include "framework/animations/AnimatorWaitStateTaskSource.h"

namespace carrom {

bool AnimatorWaitStateTaskSource::IsComplete() {
    return _animator && _animator->GetCurrentAnimatorStateInfo(_layer).Matches(_stateNameHash);
}

}  // namespace carrom
