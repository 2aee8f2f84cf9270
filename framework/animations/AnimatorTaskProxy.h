#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "framework/animations/AnimatorTaskSource.h"

namespace carrom {

// Tests the pending waits of the animator on its object once per frame, in the late update after the
// animators were evaluated, and ends those that hold. It switches itself off while it has none.
//
// Among waits that hold in the same frame the one added last is completed first; their awaiters resume
// inside the late update. When the object is destroyed, the pending waits go with it and never end.
class AnimatorTaskProxy final : public eng::Component {
public:
    // Ends when the condition holds at a late update (the first test is at the next one).
    eng::Task<> AddTask(std::shared_ptr<AnimatorTaskSource> taskSource);
    size_t PendingCount() const { return _taskSources.size(); }

protected:
    void OnLateUpdate() override;

private:
    std::vector<std::shared_ptr<AnimatorTaskSource>> _taskSources;
    std::vector<std::shared_ptr<AnimatorTaskSource>> _completedTasks;  // reused from frame to frame
};

}  // namespace carrom
