#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace eng {

// An observable value. Subscribers are called oldest first, on the thread that sets the value
// (main thread only for game state).
// - SetValue notifies only when the new value differs (operator==); SetValueAndForceNotify always does.
// - Subscribe calls the subscriber at once with the current value, then with every notified value.
// - A subscriber disposed during a notification is not called afterwards, not even later in that
//   notification; one added during a notification first hears the next one.
// - A subscriber that throws ends the notification there; the error goes to the setter.
// Copies take the value, not the subscribers. Assignment sets the value as SetValue does (subscribers of
// the target stay and hear the change). Moving construction carries the subscribers to the new object.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : _block(std::make_shared<Block>()) {}
    explicit ReactiveProperty(T value) : _block(std::make_shared<Block>(std::move(value))) {}
    ReactiveProperty(const ReactiveProperty& other) : _block(std::make_shared<Block>(other.Value())) {}
    ReactiveProperty(ReactiveProperty&& other)
        : _block(std::exchange(other._block, std::make_shared<Block>(other.Value()))) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        if (this != &other) SetValue(other.Value());
        return *this;
    }
    ReactiveProperty& operator=(ReactiveProperty&& other) {
        if (this != &other) SetValue(other.Value());
        return *this;
    }
    ~ReactiveProperty() = default;

    const T& Value() const { return _block->value; }

    void SetValue(const T& value) requires std::equality_comparable<T> {
        if (_block->value == value) return;
        _block->value = value;
        Notify();
    }
    void SetValueAndForceNotify(const T& value) {
        _block->value = value;
        Notify();
    }

    Subscription Subscribe(std::function<void(const T&)> observer) {
        observer(_block->value);
        return SubscribeToChanges(std::move(observer));
    }
    // As Subscribe, without the call with the current value.
    Subscription SubscribeToChanges(std::function<void(const T&)> observer) {
        auto entry = std::make_shared<Observer>(std::move(observer));
        _block->observers.push_back(entry);
        std::weak_ptr<Block> block = _block;
        std::weak_ptr<Observer> weakEntry = entry;
        return Subscription([block, weakEntry] {
            auto entry = weakEntry.lock();
            if (!entry) return;
            entry->removed = true;
            if (auto b = block.lock()) std::erase(b->observers, entry);
        });
    }

    size_t SubscriberCount() const { return _block->observers.size(); }

    // A weak handle on the value that outlives nothing: per-frame watches hold it so that a watched value
    // that is destroyed ends its watch instead of being read after free.
    class WeakHandle {
    public:
        WeakHandle() = default;
        // Null when the property is gone.
        const T* Get() const {
            auto b = _block.lock();
            return b ? &b->value : nullptr;
        }
        std::shared_ptr<const void> Lock() const { return _block.lock(); }

    private:
        friend class ReactiveProperty;
        explicit WeakHandle(std::weak_ptr<typename ReactiveProperty::Block> block) : _block(std::move(block)) {}
        std::weak_ptr<typename ReactiveProperty::Block> _block;
    };
    WeakHandle Weak() const { return WeakHandle(_block); }

private:
    struct Observer {
        explicit Observer(std::function<void(const T&)> f) : fn(std::move(f)) {}
        std::function<void(const T&)> fn;
        bool removed = false;
    };
    struct Block {
        Block() = default;
        explicit Block(T v) : value(std::move(v)) {}
        T value{};
        std::vector<std::shared_ptr<Observer>> observers;
    };

    void Notify() {
        // The snapshot and the block stay alive even if a subscriber destroys this property.
        auto block = _block;
        auto snapshot = block->observers;
        for (auto& observer : snapshot)
            if (!observer->removed) observer->fn(block->value);
    }

    std::shared_ptr<Block> _block;
};

}  // namespace eng
