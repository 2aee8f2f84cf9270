#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenNode.h"

namespace eng {

// `co_await tween`: resumes once the tween has completed or been killed (inside the runner's step or
// inside the kill call), at once for an empty or ended tween. A nested tween resumes its waiter at its
// first completion or when its sequence ends. When a tween dies quietly (its link or target was
// destroyed, its engine ended) the wait is dropped: the waiting coroutine is destroyed without resuming,
// as with every wait that can no longer end.
class TweenAwaiter {
public:
    explicit TweenAwaiter(std::shared_ptr<TweenNode> node) : _node(std::move(node)) {}
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;
    TweenAwaiter(TweenAwaiter&& other) noexcept
        : _node(std::move(other._node)), _listener(other._listener), _handle(other._handle) {
        other._listener = 0;
    }
    TweenAwaiter& operator=(TweenAwaiter&&) = delete;
    // A coroutine destroyed while it waits takes its registration with it.
    ~TweenAwaiter() {
        if (_node && _listener) _node->RemoveEndListener(_listener);
    }

    bool await_ready() const noexcept { return !_node || !_node->IsActive(); }
    void await_suspend(std::coroutine_handle<> handle) {
        _handle = handle;
        _listener = _node->AddEndListener([this](bool finished) {
            _listener = 0;
            if (finished)
                _handle.resume();
            else
                _handle.destroy();
        });
    }
    void await_resume() const noexcept {}

    // Stops waiting and resumes the coroutine now, whatever the tween does.
    void ResumeNow() {
        if (!_listener) return;
        _node->RemoveEndListener(_listener);
        _listener = 0;
        _handle.resume();
    }

private:
    std::shared_ptr<TweenNode> _node;
    uint64_t _listener = 0;
    std::coroutine_handle<> _handle;
};

// The task form of awaiting: ends when the tween ends (completed or killed). Cancelling `token` kills the
// tween where it stands and ends the task canceled; a token already cancelled does so at once. A nested
// tween cannot be killed alone: cancelling only ends the wait.
Task<> AwaitTweenAsync(std::shared_ptr<TweenNode> node, CancellationToken token);

}  // namespace eng
