#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using ListenerId = uint64_t;

// A list of listeners of a UI control. Listeners are called oldest first from a snapshot taken at
// the call; one removed during the call is not called after its removal.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(listener), true});
        _entries.push_back(entry);
        return entry->id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    // Every listener, also those other code added.
    void RemoveAllListeners() {
        for (auto& e : _entries) e->alive = false;
        _entries.clear();
    }
    size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args) {
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    ListenerId _nextId = 1;
};

}  // namespace eng
