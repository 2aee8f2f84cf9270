/*
 * Fetches the leaderboard lists through the authenticated communicator. GetLeaderboardListsAsync
 * hands its caller a task, while FetchAsync takes a completion source of the same response type as
 * the way to deliver the result.
 */
#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "server/IAuthenticatedServerCommunicator.h"
#include "server/auth/IAuthenticationService.h"
#include "server/leaderboard/ILeaderboardService.h"

namespace carrom {

// The weekly boards. A GET answered 401 refreshes the token for the next fetch, which the screen's
// retry starts.
class LeaderboardService final : public ILeaderboardService {
public:
    LeaderboardService(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                       std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                       std::shared_ptr<IAuthenticationService> authenticationService);
    static std::shared_ptr<LeaderboardService> Create(eng::Resolver& resolver);

    eng::Task<LeaderboardResponse> GetLeaderboardListsAsync(eng::CancellationToken cancellationToken) override;

private:
    // Static and passed everything by value: the fetch has no service pointer to rely on, and it
    // shares ownership of the communicator and the authentication service for as long as it runs.
    static eng::Task<> FetchAsync(std::shared_ptr<IAuthenticatedServerCommunicator> communicator,
                                  std::shared_ptr<IAuthenticationService> authentication, std::string path,
                                  eng::CompletionSource<LeaderboardResponse> source,
                                  eng::CancellationToken cancellationToken);

    std::shared_ptr<IAuthenticatedServerCommunicator> _serverCommunicator;
    // Held by value, while the RemoteGlobalConfig given to the constructor is not kept as a
    // member.
    ServerCommunicatorConfig _serverConfig;
    std::shared_ptr<IAuthenticationService> _authenticationService;
};

}  // namespace carrom
