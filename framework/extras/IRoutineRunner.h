#pragma once
#include <functional>

#include "engine/tasks/LifetimeOwner.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Work that spans frames, run for objects that have no scene life of their own. The routine gets its
// host as the owner for its frame waits: it runs as long as the host lives, across scene changes, and
// its waits are dropped when the host goes.
using Routine = std::function<eng::Task<>(eng::LifetimeOwner host)>;

class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    // Starts the routine at once (its first step runs inside this call); the task is the running routine.
    virtual eng::Task<> StartRoutine(Routine routine) = 0;
};

}  // namespace carrom
