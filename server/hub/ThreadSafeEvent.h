#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace carrom {

// An event that may be raised and subscribed to from any thread. Handlers run on the raising thread,
// outside the lock, over the list as it stood when the raise began.
template <class... Args>
class ThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    eng::Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Handler>(std::move(handler));
        {
            std::lock_guard lock(_state->mutex);
            _state->handlers.push_back(entry);
        }
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Handler> weakEntry = entry;
        return eng::Subscription([weakState, weakEntry] {
            auto state = weakState.lock();
            auto entry = weakEntry.lock();
            if (!state || !entry) return;
            std::lock_guard lock(state->mutex);
            std::erase(state->handlers, entry);
        });
    }

    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(_state->mutex);
            snapshot = _state->handlers;
        }
        for (auto& handler : snapshot) (*handler)(args...);
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::shared_ptr<Handler>> handlers;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace carrom
