#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

// The two popups that tell the player a match has ended early.
class IGameLeavePopups {
public:
    virtual ~IGameLeavePopups() = default;

    // The opponent has left; ends once the popup has started to show.
    virtual eng::Task<> ShowGameLeaveOpponentPopupAsync(eng::CancellationToken ct) = 0;
    // The player was away too long; ends when the player has closed it.
    virtual eng::Task<> ShowGameLeavePopupWithResultAsync() = 0;
};

}  // namespace carrom
