#pragma once
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "framework/core/IController.h"
#include "framework/extras/DisposableContainer.h"
#include "framework/extras/IDisposableOwner.h"

namespace carrom {

// A controller with a dispose token and owned disposables. Dispose runs the subclass's OnDispose first,
// while IsDisposed is still false, then cancels the token, then releases the disposables. It runs once:
// the container disposes what it made when its context ends, and an owner that disposed the controller
// earlier must not get its clean-up run twice.
class BaseController : public virtual IController, public IDisposableOwner {
public:
    BaseController() = default;
    ~BaseController() override = default;
    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;

    bool IsDisposed() const override { return _disposeTokenSource.IsCancellationRequested(); }
    eng::CancellationToken DisposeToken() const override { return _disposeTokenSource.Token(); }
    void Dispose() override;
    void AddDisposable(std::shared_ptr<eng::IDisposable> disposable) override;
    void RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) override;

protected:
    virtual void OnDispose() = 0;

private:
    DisposableContainer _disposables;
    eng::CancellationTokenSource _disposeTokenSource;
    bool _disposeStarted = false;
};

}  // namespace carrom
