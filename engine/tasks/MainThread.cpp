#include "engine/tasks/MainThread.h"

#include <atomic>
#include <memory>

namespace eng {
namespace {

// Carries a suspended coroutine through the queue. If the queue is destroyed without running it, the
// coroutine can never resume and is dropped instead of leaking.
struct Resumer {
    explicit Resumer(std::coroutine_handle<> h) : handle(h) {}
    Resumer(const Resumer&) = delete;
    Resumer& operator=(const Resumer&) = delete;
    ~Resumer() {
        if (!resumed.exchange(true)) handle.destroy();
    }
    void Resume() {
        if (!resumed.exchange(true)) handle.resume();
    }
    std::coroutine_handle<> handle;
    std::atomic<bool> resumed{false};
};

}  // namespace

void SwitchToMainThreadAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    auto resumer = std::make_shared<Resumer>(continuation);
    _queue->Post([resumer] { resumer->Resume(); });
}

}  // namespace eng
