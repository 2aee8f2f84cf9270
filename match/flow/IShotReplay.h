#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "match/table/PhysicsFramesData.h"

namespace carrom {

// Plays a side's recorded shot on the board; the pieces that fall in reach the game model's pocketed list.
class IShotReplay {
public:
    virtual ~IShotReplay() = default;

    // Ends when the replay is over; at once for an empty recording; quietly when `ct` is cancelled.
    virtual eng::Task<> WaitPlay(PhysicsFramesData physicsFramesData, eng::CancellationToken ct) = 0;
};

}  // namespace carrom
