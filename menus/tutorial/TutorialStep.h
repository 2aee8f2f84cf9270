#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// One step of the tutorial. StartAsync checks its token after each wait and ends as soon as it finds it
// cancelled.
class TutorialStep : public eng::Component {
public:
    virtual void Initialize() {}
    virtual eng::Task<> StartAsync(eng::CancellationToken ct) = 0;
    virtual void Dispose() {}
};

}  // namespace carrom
