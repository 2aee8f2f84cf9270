#pragma once
#include <optional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "match/communicator/ChatData.h"
#include "match/gameplay/TurnInfo.h"

namespace carrom {

// The built-in opponent's chat: now and then a reaction to a turn that has just been applied.
class ILocalChatController {
public:
    virtual ~ILocalChatController() = default;

    // The opponent's message about `turnInfo`, or none.
    virtual eng::Task<std::optional<ChatData>> GetChatReactionAsync(TurnInfo turnInfo,
                                                                    eng::CancellationToken token) = 0;
};

}  // namespace carrom
