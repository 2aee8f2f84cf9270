/*
 * Registers actions with the current engine's FrameScheduler and returns a Subscription that stops
 * the registered callback when disposed.
 */
#include "engine/reactive/FrameWatch.h"

namespace eng {

namespace detail {
Subscription StopOnDispose(std::shared_ptr<FrameCallback> callback) {
    return Subscription([callback = std::move(callback)] { callback->Stop(); });
}
}  // namespace detail

Subscription EveryFrame(FramePhase phase, std::function<void()> action, LifetimeOwner lifetime) {
    // An empty action registers nothing, and the caller gets a handle that already counts as
    // disposed.
    if (!action) return {};
    auto callback = Engine::Current().Service<FrameScheduler>().AddCallback(
        phase,
        [action = std::move(action)] {
            action();
            return true;
        },
        std::move(lifetime));
    return detail::StopOnDispose(std::move(callback));
}

Subscription EveryFrame(FramePhase phase, std::function<void(const FrameTime&)> action, LifetimeOwner lifetime) {
    if (!action) return {};
    Engine& engine = Engine::Current();
    auto callback = engine.Service<FrameScheduler>().AddCallback(
        phase,
        [action = std::move(action), &engine] {
            // The time is read from the engine at each run, so the action gets the value of that
            // moment, not of the registration.
            action(engine.Time());
            return true;
        },
        std::move(lifetime));
    return detail::StopOnDispose(std::move(callback));
}

}  // namespace eng
