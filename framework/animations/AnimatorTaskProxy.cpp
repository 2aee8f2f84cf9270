#include "framework/animations/AnimatorTaskProxy.h"

namespace carrom {

eng::Task<> AnimatorTaskProxy::AddTask(std::shared_ptr<AnimatorTaskSource> taskSource) {
    eng::Task<> task = taskSource->TaskSource().Task();
    _taskSources.push_back(std::move(taskSource));
    SetEnabled(true);
    return task;
}

void AnimatorTaskProxy::OnLateUpdate() {
    _completedTasks.clear();
    for (size_t i = _taskSources.size(); i-- > 0;) {
        if (!_taskSources[i]->IsComplete()) continue;
        _completedTasks.push_back(std::move(_taskSources[i]));
        _taskSources.erase(_taskSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Awaiters resume inside Complete and may add new waits here; those are first tested next frame.
    for (size_t i = 0; i < _completedTasks.size(); ++i) {
        std::shared_ptr<AnimatorTaskSource> completed = _completedTasks[i];
        completed->Complete();
    }
    _completedTasks.clear();
    if (_taskSources.empty()) SetEnabled(false);
}

}  // namespace carrom
