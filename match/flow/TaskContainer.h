#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Holds tasks that are already running and awaits them in the order they were added.
class TaskContainer final : public eng::Component {
public:
    void AddTask(eng::Task<> task) { _taskQueue.push_back(std::move(task)); }
    // Awaits each task from the front until none is left; a task added meanwhile is awaited too.
    eng::Task<> WaitComplete();

    size_t Count() const { return _taskQueue.size(); }

private:
    std::deque<eng::Task<>> _taskQueue;
};

}  // namespace carrom
