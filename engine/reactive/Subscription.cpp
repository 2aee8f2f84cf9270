/*
 * Keeps a bag's entries as one list of callbacks, which Dispose runs a single time in order, and
 * which the destructor runs if nobody did before.
 */
#include "engine/reactive/Subscription.h"

#include "engine/log/Log.h"

namespace eng {

DisposableBag::~DisposableBag() {
    // Dispose rethrows the first error of an entry; leaving a destructor, it would terminate the
    // program.
    try {
        Dispose();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception while disposing a bag");
    }
}

void DisposableBag::Add(std::function<void()> onDispose) {
    if (!onDispose) return;
    if (_disposed) {
        onDispose();
        return;
    }
    _entries.push_back(std::move(onDispose));
}

void DisposableBag::Add(Subscription subscription) {
    if (subscription.IsDisposed()) return;
    // std::function needs a copyable callable and Subscription is move-only, so the lambda shares
    // ownership of it instead.
    auto held = std::make_shared<Subscription>(std::move(subscription));
    Add(std::function<void()>([held] { held->Dispose(); }));
}

void DisposableBag::Dispose() {
    if (_disposed) return;
    // Set before the entries run: an entry that calls Dispose again then returns at once instead
    // of starting a second pass.
    _disposed = true;
    // Entries run in order; one that adds to the bag meanwhile has its addition disposed at once.
    auto entries = std::move(_entries);
    _entries.clear();
    std::exception_ptr first;
    for (auto& entry : entries) {
        try {
            entry();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace eng
