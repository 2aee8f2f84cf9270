#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/CancellationToken.h"

// Tasks of the game: C++20 coroutines that start at once and resume inline.
//
//   eng::Task<int> CountAsync(eng::CancellationToken token) {
//       co_await eng::NextFrameAsync(token);
//       co_return 3;
//   }
//
// - Eager: calling a coroutine runs its body up to the first wait that is not already done.
// - Inline: when what a coroutine waits for ends, the coroutine resumes inside that ending call.
// - One consumer: a coroutine task is awaited (or forgotten) once. Completion-source tasks may be awaited
//   by any number of consumers.
// - A task ends completed (with its result), faulted (an error) or canceled (it ended by an
//   OperationCanceledException). Awaiting a faulted or canceled task raises its error.
// - Destroying a Task object does not stop the coroutine: the frame runs on and frees itself at its end.
//   Use eng::Forget for work that nobody awaits, so that its failure is logged.
//
// Lifetime rule: a coroutine that captures `this` of a scene component must not resume after the
// component is gone. Pass every wait a token that the owner cancels in OnDestroyed, or pass the owner
// itself to the frame waits (see Frames.h): a wait whose owner is gone is dropped and never resumes.
//
// Dropped frames: a wait that can never end (its owner was destroyed, its engine was destroyed, the last
// completion source that could end it was destroyed) is dropped. The coroutine waiting on it, and every
// coroutine waiting on that one, is destroyed without resuming: their locals' destructors run, and a
// task held elsewhere stays pending for ever. So a coroutine keeps no local whose destructor touches
// an owner that may already be gone.
//
// Lambda coroutines: the captures live in the lambda object, not in the frame. A capturing lambda that is
// called at once (`[&]() -> Task<> {...}()`) leaves its coroutine reading a destroyed object after the
// first wait; keep the lambda alive for as long as the coroutine, or pass what it needs as parameters.
//
// Threads: tasks belong to the main thread; a worker switches over with SwitchToMainThreadAsync.
//
// Two g++ 12 coroutine bugs to steer around (both reproduced here; both crash or double-destroy):
// - a `?:` expression inside a `co_await` operand: name the value first, then await it;
// - `co_await` directly in a condition (`if (co_await t)`, `if (!co_await t)`): store the result in a
//   local (`bool ok = co_await t; if (ok) ...`).

namespace eng {

enum class TaskStatus {
    Pending,
    Succeeded,
    Faulted,
    Canceled,
};

template <class T = void>
class Task;

namespace detail {

// The shared outcome of one task: its status, error and waiters. The producer (a coroutine frame,
// a completion source, a frame wait, a combinator) finishes it; consumers wait on it.
class TaskCoreBase : public std::enable_shared_from_this<TaskCoreBase> {
public:
    // Called with true when the task ends, with false when it is dropped.
    using Callback = std::function<void(TaskCoreBase& core, bool finished)>;

    TaskCoreBase() = default;
    virtual ~TaskCoreBase();
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;

    TaskStatus Status() const { return _status; }
    bool IsFinished() const { return _status != TaskStatus::Pending; }
    bool IsAbandoned() const { return _abandoned; }

    // Multi-consumer cores (completion sources) hand out copies of their result; others move it out.
    bool IsMultiConsumer() const { return _multiConsumer; }
    void SetMultiConsumer() { _multiConsumer = true; }

    // Waiters resume in the order they were added.
    uint64_t AddWaiter(std::coroutine_handle<> waiter);
    uint64_t AddCallback(Callback callback);
    void RemoveWaiter(uint64_t id) noexcept;

    // Records the outcome; Finish() publishes it. The error is sorted: an OperationCanceledException
    // makes the task canceled, anything else faulted.
    void StoreError(std::exception_ptr error) noexcept;
    void StoreCanceled(const CancellationToken& token) noexcept;
    bool HasStoredOutcome() const { return _stored; }
    void MarkValueStored() { _stored = true; }

    // Publishes the stored outcome and resumes the waiters inline. Nothing stored means success.
    void Finish() noexcept;
    // Nobody can end this task any more: the waiters are dropped (destroyed without resuming).
    void Abandon() noexcept;

    // The error of a faulted or canceled task (null otherwise); reading it counts as observing it.
    std::exception_ptr Error() {
        _observed = true;
        return _error;
    }
    void MarkObserved() { _observed = true; }
    // Raises the error of a faulted or canceled task; logic_error while pending.
    void RethrowIfFailed();

private:
    struct Waiter {
        uint64_t id;
        std::coroutine_handle<> handle;
        Callback callback;
    };

    TaskStatus _status = TaskStatus::Pending;
    TaskStatus _storedStatus = TaskStatus::Succeeded;
    bool _stored = false;
    bool _abandoned = false;
    bool _observed = false;
    bool _multiConsumer = false;
    std::exception_ptr _error;
    std::vector<Waiter> _waiters;
    uint64_t _nextId = 1;
};

template <class T>
class TaskCore final : public TaskCoreBase {
public:
    template <class U>
    void StoreValue(U&& value) {
        _value.emplace(std::forward<U>(value));
        MarkValueStored();
    }
    const T& Value() const { return *_value; }
    T TakeValue() {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (IsMultiConsumer()) return *_value;
        }
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskCore<void> final : public TaskCoreBase {
public:
    void StoreValue() { MarkValueStored(); }
};

template <class T>
using TaskCorePtr = std::shared_ptr<TaskCore<T>>;

// Waits on a core from inside a coroutine. A waiter destroyed before it resumed (its frame was dropped)
// takes itself off the core.
template <class T, bool Take>
class TaskAwaiter {
public:
    explicit TaskAwaiter(TaskCorePtr<T> core) : _core(std::move(core)) {
        if (!_core) throw std::logic_error("awaiting an empty task");
    }
    TaskAwaiter(TaskAwaiter&& other) noexcept
        : _core(std::move(other._core)), _waitId(std::exchange(other._waitId, 0)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(TaskAwaiter&&) = delete;
    ~TaskAwaiter() {
        if (_waitId && _core) _core->RemoveWaiter(_waitId);
    }

    bool await_ready() const noexcept { return _core->IsFinished(); }
    bool await_suspend(std::coroutine_handle<> waiter) {
        if (_core->IsAbandoned()) {
            // The awaited task can never end, so neither can this coroutine.
            waiter.destroy();
            return true;
        }
        _waitId = _core->AddWaiter(waiter);
        return true;
    }
    decltype(auto) await_resume() {
        _waitId = 0;
        _core->RethrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (Take) {
            return _core->TakeValue();
        } else {
            return static_cast<const T&>(_core->Value());
        }
    }

private:
    TaskCorePtr<T> _core;
    uint64_t _waitId = 0;
};

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed before reaching its end: the frame was dropped, and so is whoever waits on it.
        if (_core) _core->Abandon();
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) noexcept {
            // Free the frame first (locals and parameters are gone), then let the waiters run inline.
            TaskCorePtr<T> core = std::move(self.promise()._core);
            self.destroy();
            core->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _core->StoreError(std::current_exception()); }

protected:
    TaskCorePtr<T> _core = std::make_shared<TaskCore<T>>();
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { this->_core->StoreValue(std::forward<U>(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() { _core->StoreValue(); }
};

void ReportForgotten(TaskCoreBase& core);
void ForgetCore(std::shared_ptr<TaskCoreBase> core);

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    // An empty task: not valid, never completes; awaiting it raises std::logic_error.
    Task() = default;
    explicit Task(detail::TaskCorePtr<T> core) : _core(std::move(core)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    bool IsValid() const { return _core != nullptr; }
    TaskStatus Status() const { return _core ? _core->Status() : TaskStatus::Pending; }
    // Ended in any way: completed, faulted or canceled.
    bool IsCompleted() const { return _core && _core->IsFinished(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The error of a faulted or canceled task, else null.
    std::exception_ptr Exception() const { return _core ? _core->Error() : nullptr; }

    // The result of an ended task: its value, or its error raised. std::logic_error while pending.
    decltype(auto) GetResult() const& {
        RequireEnded();
        _core->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(_core->Value());
    }
    decltype(auto) GetResult() && {
        RequireEnded();
        _core->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return T(_core->TakeValue());
    }

    // `co_await task` reads the result in place; `co_await std::move(task)` (or a temporary) moves it out.
    auto operator co_await() const& { return detail::TaskAwaiter<T, false>(_core); }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>(std::move(_core)); }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->StoreValue(std::move(value));
        core->Finish();
        return Task(std::move(core));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->Finish();
        return Task(std::move(core));
    }
    static Task FromException(std::exception_ptr error) {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->StoreError(std::move(error));
        core->Finish();
        return Task(std::move(core));
    }
    static Task FromCanceled(const CancellationToken& token = {}) {
        auto core = std::make_shared<detail::TaskCore<T>>();
        core->StoreCanceled(token);
        core->Finish();
        return Task(std::move(core));
    }

    // For engine pieces that build tasks of their own.
    const detail::TaskCorePtr<T>& Core() const { return _core; }

private:
    void RequireEnded() const {
        if (!IsCompleted()) throw std::logic_error("the task has not ended");
    }

    detail::TaskCorePtr<T> _core;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(_core);
}

// Fire and forget: the task runs on and nobody awaits it. A failure goes to the engine log as an
// exception; a cancellation ends it quietly.
template <class T>
void Forget(Task<T> task) {
    if (task.IsValid()) detail::ForgetCore(task.Core());
}

}  // namespace eng
