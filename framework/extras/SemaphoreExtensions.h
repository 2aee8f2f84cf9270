#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/di/IDisposable.h"
#include "engine/tasks/Task.h"
#include "framework/extras/AsyncSemaphore.h"

namespace carrom {

class SemaphoreExtensions {
public:
    // Waits for the semaphore without token or time limit; disposing the handle releases it once. A
    // failed wait ends the task with that error, and the semaphore is then not held.
    static eng::Task<std::shared_ptr<eng::IDisposable>> WaitAsyncModal(AsyncSemaphore& semaphore) {
        co_await semaphore.WaitAsync();
        co_return std::make_shared<DisposableSource>([&semaphore] { semaphore.Release(); });
    }

private:
    // Every Dispose releases once more, so the holder disposes the handle exactly once.
    class DisposableSource final : public eng::IDisposable {
    public:
        explicit DisposableSource(std::function<void()> disposeAction) : _disposeAction(std::move(disposeAction)) {}
        void Dispose() override { _disposeAction(); }

    private:
        const std::function<void()> _disposeAction;
    };
};

}  // namespace carrom
