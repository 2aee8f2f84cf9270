/*
 * Ends a wait in two steps held in one flag: first the state is seen, then it is found gone.
 */
#include "framework/animations/AnimatorWaitFinishStateTaskSource.h"

namespace carrom {

bool AnimatorWaitFinishStateTaskSource::IsComplete() {
    if (!_animator) return false;
    if (_animator->GetCurrentAnimatorStateInfo(_layer).Matches(_waitingStateHash)) {
        _isWaitStateStart = false;
        return false;
    }
    // While the flag is still set, another state being current means not yet reached, not
    // finished.
    return !_isWaitStateStart;
}

}  // namespace carrom
