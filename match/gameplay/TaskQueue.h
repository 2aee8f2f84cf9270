#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Runs queued work strictly one after another, in the order it was queued, each piece started only when
// the one before it has ended. Once the token is cancelled, whatever has not started yet is dropped.
// The queue may be dropped while a piece runs; the piece ends on its own and nothing else starts.
class TaskQueue {
public:
    // Starts one piece of work; called only when its turn in the queue comes.
    using TaskFactory = std::function<eng::Task<>()>;

    explicit TaskQueue(eng::CancellationToken cancellationToken);

    void Enqueue(TaskFactory factory);
    // Ends, checking once per frame, when no queued work is left waiting to start; work already started
    // is not waited for. Ends quietly when the token is cancelled.
    eng::Task<> WaitFinishAsync();

    // Queued pieces not yet started.
    size_t PendingCount() const { return _state->queue.size(); }
    bool IsBusy() const { return _state->isBusy; }

private:
    struct State {
        eng::CancellationToken cancellationToken;
        std::deque<TaskFactory> queue;
        bool isBusy = false;
    };

    static eng::Task<> TryNext(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

}  // namespace carrom
