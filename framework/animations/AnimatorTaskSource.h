#pragma once
#include "engine/tasks/CompletionSource.h"

namespace carrom {

// One pending wait on an animator: a condition tested once per frame and the task it ends.
class AnimatorTaskSource {
public:
    virtual ~AnimatorTaskSource() = default;

    const eng::CompletionSource<>& TaskSource() const { return _taskSource; }
    virtual bool IsComplete() = 0;
    // Ends the task, resuming its awaiters inline; a second call does nothing.
    void Complete() { _taskSource.TrySetResult(); }

private:
    eng::CompletionSource<> _taskSource;
};

}  // namespace carrom
