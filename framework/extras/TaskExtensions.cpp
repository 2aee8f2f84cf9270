/*
 * Races a task against a signal that ends when a token fires, and turns cancellation into a normal
 * end for the quiet forms. The signal must stay a local of the coroutine during the race, because
 * it holds the token registration.
 */
#include "framework/extras/TaskExtensions.h"

namespace carrom {

namespace detail {

TokenSignal WatchToken(const eng::CancellationToken& token, bool raising) {
    eng::CompletionSource<> source;
    TokenSignal signal;
    signal.fired = source.Task();
    // On a token that has already fired this runs at once, during the registration.
    signal.registration = token.Register([source = std::move(source), raising]() mutable {
        if (raising)
            source.TrySetCanceled();
        else
            source.TrySetResult();
    });
    return signal;
}

}  // namespace detail

eng::Task<> TaskExtensions::SafeAsync(eng::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const eng::OperationCanceledException&) {
    }
}

eng::Task<> TaskExtensions::WithFastCancellation(eng::Task<> task, eng::CancellationToken token) {
    auto signal = detail::WatchToken(token, true);
    co_await eng::WhenAny(task, signal.fired);
    co_await std::move(task);
}

eng::Task<> TaskExtensions::WithFastCancellationSafe(eng::Task<> task, eng::CancellationToken token) {
    auto signal = detail::WatchToken(token, false);
    co_await eng::WhenAny(task, signal.fired);
    // The task is asked, not the signal: if both have ended by now, the task's own result or error
    // still reaches the caller.
    if (!task.IsCompleted()) {
        eng::Forget(std::move(task));
        co_return;
    }
    co_await std::move(task);
}

}  // namespace carrom
