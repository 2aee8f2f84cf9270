#pragma once
#include "engine/core/Component.h"
#include "engine/core/TimeSpan.h"

namespace carrom {

// A widget that a countdown refreshes: told the whole length, the time left a few times a second, a
// pause and the end.
class TimerListener : public eng::Component {
public:
    virtual void OnStart(eng::TimeSpan) {}
    virtual void OnUpdate(eng::TimeSpan) {}
    virtual void OnPause() {}
    virtual void OnFinish() {}
};

}  // namespace carrom
