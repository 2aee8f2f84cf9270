#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseController.h"
#include "framework/core/IControllerWithResult.h"

namespace carrom {

// A controller that runs once per GetResultAsync and hands back one result. The result source is made
// once and never replaced: a second GetResultAsync starts the controller again but gets the first result
// at once. A run whose token (or the dispose token) is cancelled by the end of OnStartAsync completes with
// the empty result. OnStartAsync passes ExecutionToken() to its waits, so that a disposed controller's run
// ends instead of resuming into an object that is gone.
template <class TResult>
class BaseControllerWithResult : public BaseController, public IControllerWithResult<TResult> {
public:
    using BaseController::DisposeToken;
    using BaseController::IsDisposed;

    eng::Task<TResult> GetResultAsync(eng::CancellationToken token) override {
        // A failure of the run is only logged; the wait goes on until Complete.
        eng::Forget(StartAsync(token));
        TResult result = co_await _taskSource.Task();
        co_await OnCompleteAsync();
        co_return result;
    }

protected:
    virtual eng::Task<> OnStartAsync() = 0;
    virtual eng::Task<> OnCompleteAsync() { return eng::Task<>::CompletedTask(); }

    // Sets the result while it is still pending; later calls change nothing.
    void Complete(TResult result) { _taskSource.TrySetResult(std::move(result)); }

    // The token of the current run; none before the first.
    eng::CancellationToken ExecutionToken() const { return _executionToken; }

private:
    eng::Task<> StartAsync(eng::CancellationToken token) {
        if (_hasRun && _executionToken.IsCancellationRequested())
            throw std::logic_error("Attempt to get result from the disposed controller. Controller: " + ClassName());
        _executionSource = eng::CancellationTokenSource::CreateLinkedTokenSource(token, DisposeToken());
        _executionToken = _executionSource.Token();
        _hasRun = true;
        eng::CancellationToken executionToken = _executionToken;
        co_await OnStartAsync();
        if (executionToken.IsCancellationRequested()) Complete(TResult{});
    }

    std::string ClassName() const {
        std::string name = eng::TypeName(typeid(*this));
        auto colon = name.rfind("::", name.find('<'));
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    eng::CompletionSource<TResult> _taskSource;
    eng::CancellationTokenSource _executionSource;
    eng::CancellationToken _executionToken;
    bool _hasRun = false;
};

}  // namespace carrom
