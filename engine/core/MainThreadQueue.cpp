/*
 * Collects work under a mutex and runs it in posting order.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/log/Log.h"

namespace eng {

// The constructing thread becomes the main thread.
MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapping lets the work run unlocked, so it may call Post without deadlock.
        batch.swap(_queue);
    }
    for (auto& work : batch) {
        // One failing item doesn't stop the rest.
        try {
            work();
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    }
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace eng
