#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Work handed to the main thread from any thread; drained once per frame, before time advances.
class MainThreadQueue {
public:
    MainThreadQueue();

    void Post(std::function<void()> work);
    // Runs what was queued before this call; work posted while draining waits for the next frame.
    void Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    size_t PendingCount() const;

private:
    std::thread::id _mainThread;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace eng
