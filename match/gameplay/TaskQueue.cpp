/*
 * Drains a deque of task factories through a coroutine loop. Each Enqueue starts its own TryNext,
 * and the busy flag lets one of them do the running while the others return at once. Nothing is
 * locked, so calls must not overlap from different threads.
 */
#include "match/gameplay/TaskQueue.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"

namespace carrom {

TaskQueue::TaskQueue(eng::CancellationToken cancellationToken) : _state(std::make_shared<State>()) {
    _state->cancellationToken = std::move(cancellationToken);
}

void TaskQueue::Enqueue(TaskFactory factory) {
    _state->queue.push_back(std::move(factory));
    eng::Forget(TryNext(_state));
}

eng::Task<> TaskQueue::WaitFinishAsync() {
    std::weak_ptr<State> weak = _state;
    // The weak pointer keeps the wait from prolonging the state's life; an expired state counts as
    // nothing pending.
    auto hasPending = [weak] {
        auto state = weak.lock();
        return state && !state->queue.empty();
    };
    return TaskExtensions::SafeAsync(eng::WaitWhileAsync(std::move(hasPending), _state->cancellationToken));
}

eng::Task<> TaskQueue::TryNext(std::shared_ptr<State> state) {
    while (true) {
        if (state->cancellationToken.IsCancellationRequested()) {
            state->queue.clear();
            co_return;
        }
        if (state->isBusy || state->queue.empty()) co_return;

        state->isBusy = true;
        // Moved to a local so that the callable and its captures outlive the await, and popped
        // first so that PendingCount excludes the running piece.
        TaskFactory factory = std::move(state->queue.front());
        state->queue.pop_front();
        // One failing piece must not stall the pieces behind it.
        try {
            co_await factory();
        } catch (const eng::OperationCanceledException&) {
        } catch (const std::exception& error) {
            eng::EngineLog::Exception(error);
        }
        state->isBusy = false;
    }
}

}  // namespace carrom
