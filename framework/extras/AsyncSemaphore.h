#pragma once
#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace carrom {

// A counting semaphore whose wait is a task. Waiters are served first come, first served; a waiter whose
// token fires leaves the queue with a cancellation and takes no count. Main thread only.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int initialCount, int maxCount = 1 << 30);
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    int CurrentCount() const { return _count; }
    int WaitingCount() const { return static_cast<int>(_waiters.size()); }

    eng::Task<> WaitAsync(eng::CancellationToken token = {});
    // Hands the count to the oldest waiter, or keeps it. Raises std::logic_error past the maximum count.
    void Release();

private:
    struct Waiter {
        eng::CompletionSource<> source;
        eng::CancellationTokenRegistration registration;
    };

    int _count;
    const int _maxCount;
    std::deque<std::shared_ptr<Waiter>> _waiters;
};

}  // namespace carrom
