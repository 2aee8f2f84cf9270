#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Something that plays and can be awaited: the show and hide effects of windows.
class AnimationElement : public eng::Component {
public:
    // Ends when the effect has ended. Each call starts the effect afresh; nothing stops an earlier run
    // still going on the same target.
    virtual eng::Task<> AnimateAsync() = 0;
};

}  // namespace carrom
