#pragma once
#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"

namespace carrom {

namespace detail {

// The token's side of a fast-cancellation race: a task that ends when the token fires, cancelled for the
// raising forms and completed for the quiet ones. The registration goes with this object, on every way
// out of the wrapper. Only the registration holds the source, so a token that can never fire (none, or
// its source gone) abandons the signal: a race whose task is abandoned too is then dropped, not leaked.
struct TokenSignal {
    eng::Task<> fired;
    eng::CancellationTokenRegistration registration;
};
TokenSignal WatchToken(const eng::CancellationToken& token, bool raising);

}  // namespace detail

// Stopping a wait the moment a token fires, and ending quietly where a cancellation is no error. None
// of these cancels the work behind a task: pass the token into the work as well to stop it.
class TaskExtensions {
public:
    // Ends normally when `task` ends cancelled; any other error passes on unchanged.
    static eng::Task<> SafeAsync(eng::Task<> task);
    // The result of `task`, or `cancelValue` when it ends cancelled; other errors pass on.
    template <class T>
    static eng::Task<T> SafeAsync(eng::Task<T> task, std::type_identity_t<T> cancelValue) {
        try {
            co_return co_await std::move(task);
        } catch (const eng::OperationCanceledException&) {
        }
        co_return cancelValue;
    }

    // Ends cancelled in the moment `token` fires before `task` ends; otherwise ends as `task` ends.
    // The abandoned task runs on, and nobody awaits it.
    static eng::Task<> WithFastCancellation(eng::Task<> task, eng::CancellationToken token);
    template <class T>
    static eng::Task<T> WithFastCancellation(eng::Task<T> task, eng::CancellationToken token) {
        auto signal = detail::WatchToken(token, true);
        // A cancelled signal ends the race cancelled, which raises here.
        co_await eng::WhenAny(task, signal.fired);
        co_return co_await std::move(task);
    }

    // Ends normally (or with `cancelValue`) in the moment `token` fires before `task` ends; otherwise
    // ends as `task` ends, its own cancellation and errors included. The abandoned task is forgotten: a
    // failure it ends with later goes to the engine log and never to this caller.
    static eng::Task<> WithFastCancellationSafe(eng::Task<> task, eng::CancellationToken token);
    template <class T>
    static eng::Task<T> WithFastCancellationSafe(eng::Task<T> task, eng::CancellationToken token,
                                                 std::type_identity_t<T> cancelValue) {
        auto signal = detail::WatchToken(token, false);
        co_await eng::WhenAny(task, signal.fired);
        if (!task.IsCompleted()) {
            eng::Forget(std::move(task));
            co_return cancelValue;
        }
        co_return co_await std::move(task);
    }
};

}  // namespace carrom
