#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/SubscriptionToken.h"

namespace carrom {

// An event of the application's life that plain services listen to. The handler list is never changed
// in place: Add and Remove build a new list and swap it in, retrying until no other thread got there
// first, so both are safe from any thread without a lock. Raise runs the list that stands at that
// moment, oldest handler first; a handler added or removed meanwhile counts from the next raise on.
// A handler that throws ends the raise; the error goes to the raiser.
template <class... Args>
class ApplicationEvent {
public:
    using Handler = std::function<void(Args...)>;

    ApplicationEvent() = default;
    ApplicationEvent(const ApplicationEvent&) = delete;
    ApplicationEvent& operator=(const ApplicationEvent&) = delete;

    // Each Add is a registration of its own: the same callable added twice runs twice.
    SubscriptionToken Add(Handler handler) {
        auto entry = std::make_shared<const Entry>(Entry{SubscriptionToken::Next(), std::move(handler)});
        auto current = _handlers.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(entry);
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) break;
        }
        return entry->token;
    }

    // Takes out the most recently added registration of `token`; nothing when it is not there.
    void Remove(SubscriptionToken token) {
        auto current = _handlers.load();
        for (;;) {
            if (!current) return;
            auto it = std::find_if(current->rbegin(), current->rend(),
                                   [&](const std::shared_ptr<const Entry>& e) { return e->token == token; });
            if (it == current->rend()) return;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(it, current->rend()) - 1));
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    template <class... A>
    void Raise(A&&... args) const {
        auto list = _handlers.load();
        if (!list || list->empty()) return;
        for (const auto& entry : *list) entry->handler(args...);
    }

    bool IsEmpty() const {
        auto list = _handlers.load();
        return !list || list->empty();
    }

private:
    struct Entry {
        SubscriptionToken token;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace carrom
