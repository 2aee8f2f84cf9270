#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace eng {

// A plain component event. Raise calls the handlers oldest first, over the list as it stood when the
// raise began: a handler added during a raise first hears the next one. A handler whose subscription is
// disposed before its turn is skipped (its owner may be gone). A handler that throws ends the raise;
// the error goes to the raiser. The same callable subscribed twice is called twice.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(std::move(handler));
        _state->handlers.push_back(entry);
        std::weak_ptr<State> state = _state;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([state, weakEntry] {
            auto entry = weakEntry.lock();
            if (!entry) return;
            entry->removed = true;
            if (auto s = state.lock()) std::erase(s->handlers, entry);
        });
    }

    template <class... A>
    void Raise(A&&... args) const {
        if (_state->handlers.empty()) return;
        auto snapshot = _state->handlers;
        for (auto& entry : snapshot)
            if (!entry->removed) entry->fn(args...);
    }

    size_t HandlerCount() const { return _state->handlers.size(); }
    // Removes every handler; their subscriptions become no-ops.
    void Clear() {
        for (auto& entry : _state->handlers) entry->removed = true;
        _state->handlers.clear();
    }

private:
    struct Entry {
        explicit Entry(Handler h) : fn(std::move(h)) {}
        Handler fn;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> handlers;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace eng
