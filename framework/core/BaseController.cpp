/*
 * Runs a controller's one-time shutdown and passes its disposables to the container that owns
 * them.
 */
#include "framework/core/BaseController.h"

namespace carrom {

void BaseController::Dispose() {
    if (_disposeStarted) return;
    // Set before OnDispose, so a nested Dispose call returns at once.
    _disposeStarted = true;
    OnDispose();
    _disposeTokenSource.Cancel();
    _disposables.Dispose();
}

void BaseController::AddDisposable(std::shared_ptr<eng::IDisposable> disposable) {
    _disposables.Add(std::move(disposable));
}

void BaseController::RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) {
    _disposables.Remove(disposable);
}

}  // namespace carrom
