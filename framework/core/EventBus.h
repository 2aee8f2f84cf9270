#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/IDisposable.h"
#include "framework/core/IEventBus.h"

namespace carrom {

// The bus itself. One handler list per message type, oldest subscription first; Post walks it from the
// newest down by index over the live list, so a handler subscribed during a post stands behind the start
// and first hears the next post, and one that unsubscribes itself leaves every older handler its call.
// A handler that unsubscribes older ones shifts the list under the walk; the walk then skips what this
// post has already called, so no registration is called twice by one post.
class EventBus : public IEventBus, public eng::IDisposable {
public:
    ~EventBus() override = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Drops every subscription of every type at once; the bus stays usable. A post under way reaches
    // nobody after this.
    void Dispose() override;

protected:
    EventBus() = default;

    void PostErased(std::type_index type, const void* message) final;
    SubscriptionToken SubscribeErased(std::type_index type, ErasedHandler handler) final;
    void UnsubscribeErased(std::type_index type, SubscriptionToken token) final;

private:
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<const ErasedHandler> handler;
    };
    struct HandlerList {
        std::vector<Entry> entries;
        uint64_t removals = 0;  // tells a post under way that the list shifted
    };

    // The list of a type, made empty the first time any operation names the type.
    const std::shared_ptr<HandlerList>& ListOf(std::type_index type);

    std::unordered_map<std::type_index, std::shared_ptr<HandlerList>> _eventHandlersMap;
};

}  // namespace carrom
