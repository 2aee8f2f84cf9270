#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// The countdown widget of the match screen, as the turn timer drives it.
class ITimerObject {
public:
    virtual ~ITimerObject() = default;

    // Starts a countdown of that many seconds.
    virtual void Setup(float seconds) = 0;
    // Stops a running countdown that still has time left.
    virtual void Pause() = 0;
    // Goes on with a paused countdown that still has time left.
    virtual void Resume() = 0;
    // No time left; no side effect.
    virtual bool IsFinish() const = 0;
    // Ends when the countdown has run out or `ct` is cancelled; a cancellation is no error.
    virtual eng::Task<> WaitFinishAsync(eng::CancellationToken ct) = 0;
};

}  // namespace carrom
