#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "server/leaderboard/LeaderboardResponse.h"

namespace carrom {

class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    // Ends only with an answer, or canceled: the caller bounds its own wait.
    virtual eng::Task<LeaderboardResponse> GetLeaderboardListsAsync(eng::CancellationToken cancellationToken) = 0;
};

}  // namespace carrom
