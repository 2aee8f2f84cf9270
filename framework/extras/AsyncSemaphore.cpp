/*
 * Keeps a count of free places and a queue of waiters, each pairing a completion source with its
 * cancellation registration. WaitAsync takes a free place at once or queues; Release completes the
 * oldest waiter, and raises the count only when nobody waits. So a count above zero means an empty
 * queue.
 */
#include "framework/extras/AsyncSemaphore.h"

#include <algorithm>

namespace carrom {

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : _count(initialCount), _maxCount(maxCount) {
    if (initialCount < 0 || maxCount < 1 || initialCount > maxCount)
        throw std::invalid_argument("AsyncSemaphore: counts out of range");
}

eng::Task<> AsyncSemaphore::WaitAsync(eng::CancellationToken token) {
    if (token.IsCancellationRequested()) return eng::Task<>::FromCanceled(token);
    if (_count > 0) {
        --_count;
        return eng::Task<>::CompletedTask();
    }
    auto waiter = std::make_shared<Waiter>();
    auto task = waiter->source.Task();
    _waiters.push_back(waiter);
    // The callback holds the waiter weakly, so the registration stored inside the waiter does not
    // keep its own waiter alive.
    std::weak_ptr<Waiter> weak = waiter;
    waiter->registration = token.Register([this, weak, token] {
        auto held = weak.lock();
        if (!held) return;
        auto at = std::find(_waiters.begin(), _waiters.end(), held);
        if (at != _waiters.end()) _waiters.erase(at);
        held->source.TrySetCanceled(token);
    });
    return task;
}

void AsyncSemaphore::Release() {
    if (!_waiters.empty()) {
        auto next = _waiters.front();
        _waiters.pop_front();
        // The count stays as it is: the place passes straight to this waiter, and no later caller
        // can take it first.
        next->registration.Dispose();
        next->source.TrySetResult();
        return;
    }
    if (_count >= _maxCount) throw std::logic_error("AsyncSemaphore: released past its maximum count");
    ++_count;
}

}  // namespace carrom
