#include "framework/core/EventBus.h"

#include <algorithm>

namespace carrom {

const std::shared_ptr<EventBus::HandlerList>& EventBus::ListOf(std::type_index type) {
    auto& list = _eventHandlersMap[type];
    if (!list) list = std::make_shared<HandlerList>();
    return list;
}

void EventBus::PostErased(std::type_index type, const void* message) {
    // Held here: a handler may dispose the bus while its post runs.
    std::shared_ptr<HandlerList> list = ListOf(type);
    const size_t count = list->entries.size();
    const uint64_t removalsAtStart = list->removals;
    std::vector<SubscriptionToken> called;
    called.reserve(count);
    for (size_t i = count; i-- > 0;) {
        // A newer handler may have unsubscribed older ones: there may be nothing left at this index, or
        // a handler this post has already called.
        if (i >= list->entries.size()) continue;
        const Entry& entry = list->entries[i];
        if (list->removals != removalsAtStart && std::find(called.begin(), called.end(), entry.token) != called.end())
            continue;
        called.push_back(entry.token);
        // A copy, so that a handler unsubscribing itself is not destroyed while it runs.
        std::shared_ptr<const ErasedHandler> handler = entry.handler;
        (*handler)(message);
    }
}

SubscriptionToken EventBus::SubscribeErased(std::type_index type, ErasedHandler handler) {
    auto token = SubscriptionToken::Next();
    ListOf(type)->entries.push_back({token, std::make_shared<const ErasedHandler>(std::move(handler))});
    return token;
}

void EventBus::UnsubscribeErased(std::type_index type, SubscriptionToken token) {
    auto& list = *ListOf(type);
    auto it = std::find_if(list.entries.begin(), list.entries.end(), [&](const Entry& e) { return e.token == token; });
    if (it == list.entries.end()) return;
    list.entries.erase(it);
    ++list.removals;
}

void EventBus::Dispose() {
    for (auto& [type, list] : _eventHandlersMap) {
        list->entries.clear();
        ++list->removals;
    }
    _eventHandlersMap.clear();
}

}  // namespace carrom
