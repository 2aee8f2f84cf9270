#pragma once
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// A handle that ends one subscription (to a reactive value, an event, a per-frame watch). Move-only.
// Its destructor does NOT unsubscribe: dispose it where it was made, or hand it to a DisposableBag.
// Disposing after the source is gone is safe and does nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    // Assigning over a live subscription drops its handle without disposing it, as destruction does.
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) _dispose = std::exchange(other._dispose, nullptr);
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() = default;

    // Ends the subscription; later calls do nothing.
    void Dispose() {
        auto dispose = std::exchange(_dispose, nullptr);
        if (dispose) dispose();
    }
    // True for an empty handle or one already disposed.
    bool IsDisposed() const { return !_dispose; }

private:
    std::function<void()> _dispose;
};

template <class D>
concept Disposable = requires(D& d) {
    d.Dispose();
};

// Collects what an owner must release: subscriptions, registrations, any disposable, plain callbacks.
// Dispose() releases them in the order they were added, once; whatever is added afterwards is released
// at once. A bag that is destroyed disposes what it still holds (errors are logged there).
class DisposableBag {
public:
    DisposableBag() = default;
    ~DisposableBag();
    DisposableBag(DisposableBag&&) noexcept = default;
    DisposableBag& operator=(DisposableBag&&) = delete;
    DisposableBag(const DisposableBag&) = delete;
    DisposableBag& operator=(const DisposableBag&) = delete;

    void Add(std::function<void()> onDispose);
    void Add(Subscription subscription);
    // Any movable object with a Dispose() method (a token registration, a tween handle...).
    template <Disposable D>
    requires(!std::same_as<std::decay_t<D>, Subscription>) void Add(D disposable) {
        auto held = std::make_shared<std::decay_t<D>>(std::move(disposable));
        Add(std::function<void()>([held] { held->Dispose(); }));
    }

    // Disposes every entry even when one throws; the first error is raised after the last entry.
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    size_t Count() const { return _entries.size(); }

private:
    std::vector<std::function<void()>> _entries;
    bool _disposed = false;
};

}  // namespace eng
