#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace carrom {

// A multicast callback list, raised in subscription order. A handler may unsubscribe (itself or others)
// while it is raised; handlers added during a raise wait for the next one.
template <class... Args>
class BillingEvent {
public:
    using Id = uint64_t;

    Id Subscribe(std::function<void(Args...)> handler) {
        _handlers.push_back({++_last, std::move(handler)});
        return _last;
    }
    void Unsubscribe(Id id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Raise(Args... args) const {
        auto snapshot = _handlers;
        for (const auto& entry : snapshot)
            if (IsSubscribed(entry.id)) entry.handler(args...);
    }
    bool IsSubscribed(Id id) const {
        for (const auto& e : _handlers)
            if (e.id == id) return true;
        return false;
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> handler;
    };
    std::vector<Entry> _handlers;
    Id _last = 0;
};

}  // namespace carrom
