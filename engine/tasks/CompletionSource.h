#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace eng {

// A task ended by hand. Any number of consumers may await Task(); those that come after the end get
// the same outcome at once. Ending the source resumes its awaiters inline, inside the Try* call, in the
// order they started waiting, before that call returns.
//
// Copies share one source. When the last copy is destroyed while the source is still pending, nobody can
// end it any more: its awaiting coroutines are dropped (see Task.h) and Task() stays pending for ever.
// Main thread only.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : _producer(std::make_shared<Producer>()) {}

    // A handle on the shared outcome; call it once per consumer.
    eng::Task<T> Task() const { return eng::Task<T>(_producer->core); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (IsCompleted()) return false;
        _producer->core->StoreValue(std::move(value));
        _producer->core->Finish();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (IsCompleted()) return false;
        _producer->core->StoreValue();
        _producer->core->Finish();
        return true;
    }
    bool TrySetCanceled(const CancellationToken& token = {}) {
        if (IsCompleted()) return false;
        _producer->core->StoreCanceled(token);
        _producer->core->Finish();
        return true;
    }
    // An OperationCanceledException makes the task canceled rather than faulted.
    bool TrySetException(std::exception_ptr error) {
        if (IsCompleted()) return false;
        if (!error) error = std::make_exception_ptr(std::invalid_argument("null exception"));
        _producer->core->StoreError(std::move(error));
        _producer->core->Finish();
        return true;
    }

    // The throwing forms: std::logic_error on a source that has already ended.
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        if (!TrySetResult(std::move(value))) ThrowEnded();
    }
    void SetResult() requires std::is_void_v<T> {
        if (!TrySetResult()) ThrowEnded();
    }
    void SetCanceled(const CancellationToken& token = {}) {
        if (!TrySetCanceled(token)) ThrowEnded();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowEnded();
    }

    bool IsCompleted() const { return _producer->core->IsFinished(); }
    TaskStatus Status() const { return _producer->core->Status(); }

private:
    struct Producer {
        Producer() { core->SetMultiConsumer(); }
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (!core->IsFinished()) core->Abandon();
        }
        detail::TaskCorePtr<T> core = std::make_shared<detail::TaskCore<T>>();
    };

    [[noreturn]] static void ThrowEnded() { throw std::logic_error("the completion source has already ended"); }

    std::shared_ptr<Producer> _producer;
};

}  // namespace eng
