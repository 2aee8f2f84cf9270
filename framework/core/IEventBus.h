#pragma once
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/core/SubscriptionToken.h"

namespace carrom {

// Typed, synchronous publish and subscribe. Messages are keyed by the type named at the call (the static
// type), so a derived message posted as its own type reaches only that type's handlers.
//
//   auto token = bus.Subscribe<ApplyTurnEvent>([this](const ApplyTurnEvent& e) { OnApplyTurn(e); });
//   bus.Post(ApplyTurnEvent{});
//   bus.Unsubscribe<ApplyTurnEvent>(token);
//
// Post calls the handlers of the type newest first, on the caller's stack, before it returns; a handler
// may post again. Nothing is caught: a handler's exception leaves Post and the older handlers of that post
// are not called. Each Subscribe is one registration (the same callable twice is called twice); the bus
// never drops a handler by itself, so subscribers unsubscribe when their owner goes. Main thread only.
class IEventBus {
public:
    virtual ~IEventBus() = default;

    template <class TEvent>
    void Post(const TEvent& e) {
        PostErased(typeid(TEvent), &e);
    }

    // A handler without arguments: the type alone is the news.
    template <class TEvent>
    SubscriptionToken Subscribe(std::function<void()> handler) {
        return SubscribeErased(typeid(TEvent), [handler = std::move(handler)](const void*) { handler(); });
    }
    template <class TEvent>
    SubscriptionToken Subscribe(std::function<void(const TEvent&)> handler) {
        return SubscribeErased(
            typeid(TEvent), [handler = std::move(handler)](const void* e) { handler(*static_cast<const TEvent*>(e)); });
    }

    // Removes the registration of `token` from the handlers of TEvent; nothing when it is not there.
    template <class TEvent>
    void Unsubscribe(SubscriptionToken token) {
        UnsubscribeErased(typeid(TEvent), token);
    }

protected:
    // Called with a pointer to a message of exactly the type the list is keyed by.
    using ErasedHandler = std::function<void(const void*)>;

    virtual void PostErased(std::type_index type, const void* message) = 0;
    virtual SubscriptionToken SubscribeErased(std::type_index type, ErasedHandler handler) = 0;
    virtual void UnsubscribeErased(std::type_index type, SubscriptionToken token) = 0;
};

}  // namespace carrom
