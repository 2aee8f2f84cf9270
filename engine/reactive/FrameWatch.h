#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/tasks/LifetimeOwner.h"

// Per-frame streams on the current engine's frame loop (main thread). They run from the next frame on,
// in the order they were made, together with the frame waits of the same phase. Each ends when its
// subscription is disposed or its lifetime object is destroyed; without one it lives as long as the
// engine. An action that throws is logged and ends its stream.

namespace eng {

// Calls `action` once in every run of `phase`.
Subscription EveryFrame(FramePhase phase, std::function<void()> action, LifetimeOwner lifetime = {});
Subscription EveryFrame(FramePhase phase, std::function<void(const FrameTime&)> action, LifetimeOwner lifetime = {});

namespace detail {
Subscription StopOnDispose(std::shared_ptr<FrameCallback> callback);
}

// Watches a value read once per frame in the Update phase. Calls `action` at once, inside this call, with
// the value read now; after that once in each frame in which the value read differs (operator==) from the
// last value passed. Changes undone within one frame are not seen; several changes in one frame give one
// call with the value at the check.
template <class Read, class Action>
requires std::invocable<Read&> Subscription WatchEachFrame(Read read, Action action, LifetimeOwner lifetime = {}) {
    using T = std::decay_t<std::invoke_result_t<Read&>>;
    struct State {
        Read read;
        Action action;
        T last;
    };
    T first = read();
    action(static_cast<const T&>(first));
    auto state = std::make_shared<State>(State{std::move(read), std::move(action), std::move(first)});
    auto callback = Engine::Current().Service<FrameScheduler>().AddCallback(
        FramePhase::Update,
        [state] {
            T now = state->read();
            if (now == state->last) return true;
            state->last = std::move(now);
            state->action(static_cast<const T&>(state->last));
            return true;
        },
        lifetime);
    return detail::StopOnDispose(std::move(callback));
}

// The same over a reactive value. The watch also ends when the property is destroyed.
template <class T, class Action>
Subscription WatchEachFrame(const ReactiveProperty<T>& property, Action action, LifetimeOwner lifetime = {}) {
    struct State {
        typename ReactiveProperty<T>::WeakHandle property;
        Action action;
        T last;
    };
    action(property.Value());
    auto state = std::make_shared<State>(State{property.Weak(), std::move(action), property.Value()});
    auto callback = Engine::Current().Service<FrameScheduler>().AddCallback(
        FramePhase::Update,
        [state] {
            auto keep = state->property.Lock();
            const T* now = state->property.Get();
            if (!now) return false;
            if (*now == state->last) return true;
            state->last = *now;
            state->action(static_cast<const T&>(state->last));
            return true;
        },
        lifetime);
    return detail::StopOnDispose(std::move(callback));
}

}  // namespace eng
