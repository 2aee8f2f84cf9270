/*
 * Settles a task in two steps: StoreError or StoreCanceled records the outcome, then Finish
 * publishes it and runs the waiters inline in the order they joined. Abandon instead drops the
 * waiters and leaves the status pending. Whichever of Finish and Abandon runs first wins, and
 * later calls to either return at once. A fault that was not observed by the time the task is
 * destroyed goes to the log.
 */
#include "engine/tasks/Task.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace eng::detail {

TaskCoreBase::~TaskCoreBase() {
    // A failure that nobody awaited, read or forgot would vanish without a trace.
    if (_status == TaskStatus::Faulted && !_observed) {
        // An exception that left this destructor would end the program, so a failing log call is
        // swallowed.
        try {
            EngineLog::Exception(_error);
        } catch (...) {
        }
    }
}

uint64_t TaskCoreBase::AddWaiter(std::coroutine_handle<> waiter) {
    uint64_t id = _nextId++;
    _waiters.push_back({id, waiter, nullptr});
    return id;
}

uint64_t TaskCoreBase::AddCallback(Callback callback) {
    uint64_t id = _nextId++;
    _waiters.push_back({id, nullptr, std::move(callback)});
    return id;
}

void TaskCoreBase::RemoveWaiter(uint64_t id) noexcept {
    std::erase_if(_waiters, [id](const Waiter& w) { return w.id == id; });
}

void TaskCoreBase::StoreError(std::exception_ptr error) noexcept {
    _error = std::move(error);
    _stored = true;
    _storedStatus = TaskStatus::Faulted;
    // Rethrowing is how the type inside an exception_ptr is found; the status stays Faulted unless
    // the first handler matches.
    try {
        std::rethrow_exception(_error);
    } catch (const OperationCanceledException&) {
        _storedStatus = TaskStatus::Canceled;
    } catch (...) {
    }
}

void TaskCoreBase::StoreCanceled(const CancellationToken& token) noexcept {
    try {
        _error = std::make_exception_ptr(OperationCanceledException(token));
    } catch (...) {
        _error = std::current_exception();
    }
    _stored = true;
    _storedStatus = TaskStatus::Canceled;
}

void TaskCoreBase::Finish() noexcept {
    if (IsFinished() || _abandoned) return;
    auto keep = shared_from_this();  // a waiter may drop the last handle on this task
    _status = _stored ? _storedStatus : TaskStatus::Succeeded;
    // Taking the list out first lets a resumed waiter add or remove waiters without invalidating
    // this loop.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& waiter : waiters) {
        if (waiter.handle) {
            waiter.handle.resume();
        } else {
            try {
                waiter.callback(*this, true);
            } catch (const std::exception& e) {
                EngineLog::Exception(e);
            } catch (...) {
                EngineLog::Error("unknown exception in a task continuation");
            }
        }
    }
}

void TaskCoreBase::Abandon() noexcept {
    if (IsFinished() || _abandoned) return;
    auto keep = shared_from_this();
    // Set before any waiter is dropped, so destructors run by the dropping already see a task that
    // cannot end.
    _abandoned = true;
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& waiter : waiters) {
        if (waiter.handle) {
            // Its awaiter is inside the frame and finds itself no longer listed here.
            waiter.handle.destroy();
        } else {
            try {
                waiter.callback(*this, false);
            } catch (...) {
            }
        }
    }
}

void TaskCoreBase::RethrowIfFailed() {
    if (!IsFinished()) throw std::logic_error("the task has not ended");
    // Asking for the outcome counts as observing it, so the destructor does not log the same error
    // again.
    _observed = true;
    if (_status != TaskStatus::Succeeded) std::rethrow_exception(_error);
}

void ReportForgotten(TaskCoreBase& core) {
    if (core.Status() == TaskStatus::Faulted) EngineLog::Exception(core.Error());
    core.MarkObserved();
}

void ForgetCore(std::shared_ptr<TaskCoreBase> core) {
    if (core->IsFinished()) {
        ReportForgotten(*core);
        return;
    }
    core->AddCallback([](TaskCoreBase& ended, bool finished) {
        if (finished) ReportForgotten(ended);
    });
}

}  // namespace eng::detail
