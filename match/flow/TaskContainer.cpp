/*
 * Removes each task from the queue before awaiting it, so Count covers only those not yet reached.
 */
#include "match/flow/TaskContainer.h"

namespace carrom {

eng::Task<> TaskContainer::WaitComplete() {
    while (!_taskQueue.empty()) {
        eng::Task<> task = std::move(_taskQueue.front());
        _taskQueue.pop_front();
        co_await std::move(task);
    }
}

}  // namespace carrom
