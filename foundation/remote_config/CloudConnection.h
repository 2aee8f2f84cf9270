#pragma once
#include <functional>

#include "engine/core/Engine.h"
#include "engine/tasks/Task.h"
#include "foundation/remote_config/CloudDependencyStatus.h"

namespace carrom {

// Whether the hosted services (remote configuration and analytics) can be used. One check runs at a
// time for the whole game; callers that find them unavailable try again on their next call. The state
// belongs to the running engine, so every run starts unavailable.
class CloudConnection {
public:
    // The services' own check of their dependencies. On a desktop they are built in and the check
    // passes; tests put other outcomes in its place.
    using DependencyCheck = std::function<eng::Task<CloudDependencyStatus>()>;

    static bool Available();

    // Waits until no other check is in flight (tested at each update step, the first time at the
    // next one, so it never ends within the calling step); true at once if the services are already
    // known to be available; otherwise runs the check. A check that fails faults this task and leaves
    // the services unavailable.
    static eng::Task<bool> CheckAsync();

    // Replaces the dependency check of the running engine.
    static void SetDependencyCheck(DependencyCheck check);

    // Per-engine home of the state.
    class State {
    public:
        explicit State(eng::Engine& engine);
        bool available = false;
        bool isInProcess = false;
        DependencyCheck check;
    };

private:
    static eng::Task<bool> CheckAsync(State& state);
};

}  // namespace carrom
