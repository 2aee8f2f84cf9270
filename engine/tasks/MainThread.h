#pragma once
#include <coroutine>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace eng {

// `co_await eng::SwitchToMainThreadAsync(queue);` from a worker thread: the rest of the coroutine runs on
// the main thread, at the start of the next frame (when the queue is drained). On the main thread it
// goes on at once. If the queue is destroyed before it drains, the coroutine is dropped (see Task.h).
class SwitchToMainThreadAwaiter {
public:
    explicit SwitchToMainThreadAwaiter(MainThreadQueue& queue) : _queue(&queue) {}

    bool await_ready() const noexcept { return _queue->IsMainThread(); }
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() const noexcept {}

private:
    MainThreadQueue* _queue;
};

inline SwitchToMainThreadAwaiter SwitchToMainThreadAsync(MainThreadQueue& queue) {
    return SwitchToMainThreadAwaiter(queue);
}
inline SwitchToMainThreadAwaiter SwitchToMainThreadAsync(Engine& engine) {
    return SwitchToMainThreadAwaiter(engine.MainThread());
}

}  // namespace eng
